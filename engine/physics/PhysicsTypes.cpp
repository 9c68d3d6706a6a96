/*
 * Registers the physics component types under the names by which the registry knows them.
 */
#include "engine/physics/PhysicsTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<Collider2D>("Collider2D");
    // Collider2D is registered above, before the two types that name it as their second template
    // argument.
    registry.Register<BoxCollider2D, Collider2D>("BoxCollider2D");
    registry.Register<TilemapCollider2D, Collider2D>("TilemapCollider2D");
    registry.Register<PlatformEffector2D>("PlatformEffector2D");
}

}  // namespace engine
