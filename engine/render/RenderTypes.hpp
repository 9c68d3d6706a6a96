#pragma once

namespace engine {

class Engine;
class TypeRegistry;

// Component types of drawing: renderers, tilemaps, particles, text, cameras, masks, sprite libraries.
void RegisterRenderTypes(TypeRegistry& registry);
// Loaders of its assets: textures, sprites, sheets, libraries, materials.
void RegisterRenderAssets(Engine& engine);

}  // namespace engine
