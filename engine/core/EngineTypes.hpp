#pragma once

namespace engine {

class TypeRegistry;

// Registers every component type the engine itself provides (renderers, colliders, bodies, animators...).
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
