/*
 * Adds the object-physics body to the type registry under the name "ObjectPhysics".
 */
#include "game/physics/PhysicsTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace game {

void RegisterObjectPhysicsTypes(engine::TypeRegistry& registry) {
    registry.Register<ObjectPhysics>("ObjectPhysics");
}

}  // namespace game
