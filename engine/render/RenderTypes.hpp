#pragma once

namespace engine {

class Engine;
class TypeRegistry;

// Component types of the presentation layer: rendering, animation, timelines and audio.
void RegisterRenderTypes(TypeRegistry& registry);
// Loaders of its assets: textures, sprites, sheets, libraries, materials, clips, controllers, timelines,
// sounds.
void RegisterRenderAssets(Engine& engine);

}  // namespace engine
