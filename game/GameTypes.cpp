#include "game/GameTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/level/LevelTypes.hpp"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterLevelTypes(registry);
}

}  // namespace game
