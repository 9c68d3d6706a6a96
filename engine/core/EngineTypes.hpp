#pragma once

namespace engine {

class Engine;
class TypeRegistry;

// Registers every component type the engine itself provides (renderers, colliders, bodies, animators...).
void RegisterEngineTypes(TypeRegistry& registry);
// Registers the asset loaders of the engine's own asset types (sprites, clips, sounds...).
void RegisterEngineAssets(Engine& engine);

}  // namespace engine
