/*
 * Waits for an Axe to report its bridge as destroyed, then counts down and swaps this object's
 * sprite for another object. Start looks up the renderers and the animator; Update polls the axe
 * each frame and does the rest.
 */
#include "game/level/ActivateAfterTime.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/Axe.hpp"

namespace game {

void ActivateAfterTime::Reflect(engine::TypeBuilder<ActivateAfterTime>& t) {
    t.Field("axeScript", &ActivateAfterTime::axeScript);
    t.Field("objectToActivate", &ActivateAfterTime::objectToActivate);
    t.Field("timerAfterBridgeDestroy", &ActivateAfterTime::timerAfterBridgeDestroy);
}

void ActivateAfterTime::Start() {
    attachedSpriteRenderer = engine::HandleOf(GetComponent<engine::SpriteRenderer>());
    if (engine::GameObject* target = objectToActivate.get()) {
        objectToActivateSpriteRenderer = engine::HandleOf(target->GetComponent<engine::SpriteRenderer>());
        objectToActivateAnimator = engine::HandleOf(target->GetComponent<engine::Animator>());
    }
    // Kept off until the countdown ends, when Update turns it on again.
    if (engine::Animator* animator = objectToActivateAnimator.get()) animator->SetEnabled(false);
}

void ActivateAfterTime::Update() {
    const Axe* axe = axeScript.get();
    // The axe raises this flag when it schedules the breaking, not when the last tile is gone.
    // With the defaults, 3 s here and a bridgeDestroyDelay of 0.5 s, the object appears about 2.5
    // s after the first tile breaks.
    if (!axe || !axe->bridgeDestroyed) return;
    timerAfterBridgeDestroy -= engine().time().deltaTime();
    if (timerAfterBridgeDestroy > 0.0f) return;
    if (engine::GameObject* target = objectToActivate.get()) target->SetActive(true);
    if (engine::SpriteRenderer* own = attachedSpriteRenderer.get()) own->SetEnabled(false);
    if (engine::Animator* animator = objectToActivateAnimator.get()) animator->SetEnabled(true);
}

}  // namespace game
