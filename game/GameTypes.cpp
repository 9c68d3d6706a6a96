#include "game/GameTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/level/LevelTypes.hpp"
#include "game/player/PlayerTypes.hpp"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    // Each area of the game adds its own registration here.
    RegisterCoreTypes(registry);
    RegisterLevelTypes(registry);
    RegisterPlayerTypes(registry);
}

}  // namespace game
