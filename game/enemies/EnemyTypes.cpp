#include "game/enemies/EnemyTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyChildOnScreenDetect.hpp"

namespace game {

void RegisterEnemyTypes(engine::TypeRegistry& registry) {
    registry.Register<EnemyAI, ObjectPhysics>("EnemyAI");
    registry.Register<EnemyChildOnScreenDetect>("EnemyChildOnScreenDetect");
}

}  // namespace game
