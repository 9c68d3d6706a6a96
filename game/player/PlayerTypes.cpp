/*
 * Ties each player component class to the string it is registered under, one call per class. A new
 * component of this group needs its own line here, and changing a string changes the name the
 * registry knows.
 */
#include "game/player/PlayerTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/player/CrushDetection.hpp"
#include "game/player/DeadPimbo.hpp"
#include "game/player/PimboAbility.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/player/PimboSlip.hpp"
#include "game/player/PlayerTransformation.hpp"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
    registry.Register<PimboMovement>("PimboMovement");
    registry.Register<PimboAbility>("PimboAbility");
    // Damage, death and form change.
    registry.Register<DeadPimbo>("DeadPimbo");
    registry.Register<PlayerTransformation>("PlayerTransformation");
    registry.Register<CrushDetection>("CrushDetection");
    registry.Register<PimboSlip>("PimboSlip");
}

}  // namespace game
