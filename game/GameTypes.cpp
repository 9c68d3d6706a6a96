#include "game/GameTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/enemies/EnemyTypes.hpp"
#include "game/level/LevelTypes.hpp"
#include "game/physics/PhysicsTypes.hpp"
#include "game/player/PlayerTypes.hpp"
#include "game/ui/MenuTypes.hpp"
#include "game/ui/OptionsTypes.hpp"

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
    // Controls, on-screen controls and the options pages.
    RegisterOptionsTypes(registry);
}

}  // namespace game
