#include "game/player/PimboAbility.hpp"

#include "engine/core/GameObject.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void PimboAbility::Reflect(engine::TypeBuilder<PimboAbility>& t) {
    t.Field("isBlockingJump", &PimboAbility::isBlockingJump);
    t.Method("onShootPressed", &PimboAbility::onShootPressed);
    t.Method("onExtraActionPressed", &PimboAbility::onExtraActionPressed);
}

void PimboAbility::Start() {
    pimboMovement = engine::HandleOf(GetComponent<PimboMovement>());
}

PimboMovement* PimboAbility::Player() {
    if (!pimboMovement) pimboMovement = engine::HandleOf(GetComponent<PimboMovement>());
    return pimboMovement.get();
}

}  // namespace game
