#pragma once

namespace engine {

class TypeRegistry;

// Bodies, colliders and the effector, with the fields scene data may set.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
