#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the enemy base and the enemy kinds.
void RegisterEnemyTypes(engine::TypeRegistry& registry);

}  // namespace game
