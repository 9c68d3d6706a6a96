#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the object-physics body.
void RegisterObjectPhysicsTypes(engine::TypeRegistry& registry);

}  // namespace game
