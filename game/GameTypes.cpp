#include "game/GameTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/enemies/EnemyTypes.hpp"
#include "game/level/LevelTypes.hpp"
#include "game/level/PlatformTypes.hpp"
#include "game/physics/PhysicsTypes.hpp"
#include "game/player/PlayerTypes.hpp"
#include "game/ui/MenuTypes.hpp"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    // Each area of the game adds its own registration here.
    RegisterCoreTypes(registry);
    RegisterLevelTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterObjectPhysicsTypes(registry);
    RegisterEnemyTypes(registry);
    // Menus, settings and presentation.
    RegisterMenuTypes(registry);
    // Movers, bouncers, vines, swings and special blocks.
    RegisterPlatformTypes(registry);
}

}  // namespace game
