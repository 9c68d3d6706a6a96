#pragma once

namespace engine {

class Engine;
class TypeRegistry;

// Both are defined where the engine is assembled (engine/app/EngineTypes.cpp), above the modules they
// name, so that the core includes none of them.
// Registers every component type the engine itself provides (renderers, colliders, bodies, animators...).
void RegisterEngineTypes(TypeRegistry& registry);
// Registers the asset loaders of the engine's own asset types (sprites, clips, sounds...).
void RegisterEngineAssets(Engine& engine);

}  // namespace engine
