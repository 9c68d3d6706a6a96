#include "game/player/PlayerTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/player/PimboAbility.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
    registry.Register<PimboMovement>("PimboMovement");
    registry.Register<PimboAbility>("PimboAbility");
}

}  // namespace game
