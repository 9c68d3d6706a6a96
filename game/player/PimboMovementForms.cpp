/*
 * Changes the player's form and handles damage, death and star power. A form change spawns a
 * transformation object, copies the running state onto its PimboMovement, starts the
 * transformation and destroys this player. damagePimbo picks between shrinking through powerDown
 * and dying through toDead. Both kinds of death set dead at once, then wait a frame in a coroutine
 * before spawning the replacement and destroying the player. Star power runs on two named timed
 * calls, one cycling the colour and one ending the effect, so restarts and hand-overs have to
 * renew both.
 */
#include "game/player/PimboMovement.hpp"

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/PlayerInput.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/physics/ObjectPhysics.hpp"
#include "game/player/DeadPimbo.hpp"
#include "game/player/PlayerTransformation.hpp"

namespace game {

using engine::Vector3;

// ---------------------------------------------------------------------------------------------------------
// Carrying, pushing and usable objects

void PimboMovement::StartPushing(ObjectPhysics* body, float speed) {
    pushing = true;
    pushingObject = engine::HandleOf(body);
    pushingSpeed = speed;
}

// Goes through the handle each time, so a pushed object that has since been removed gives nullptr
// instead of a stale pointer.
const engine::GameObject* PimboMovement::PushedObject() const {
    const ObjectPhysics* pushed = pushingObject.get();
    return pushed ? &pushed->gameObject() : nullptr;
}

void PimboMovement::StopPushing() {
    pushing = false;
    pushingObject.reset();
}

// ---------------------------------------------------------------------------------------------------------
// Forms, damage, death and star power

void PimboMovement::ValidateFormReferences() const {
    // These checks only log. The death and damage paths test the same references again and have
    // their own fallbacks.
    if (!deadPimbo)
        engine::Log::Error(ToString() +
                           ": deadPimbo is not set; a death takes the life without a death object");
    // Only big forms need this template, because damagePimbo sends the others straight to toDead.
    if (PowerStates::IsBig(powerupState) && !powerDownPimbo)
        engine::Log::Error(ToString() + ": powerDownPimbo is not set; damage cannot shrink this form");
}

// BeginFormChange calls this with the transformation object, not with the final form. This player
// is left unchanged, except that HandOverCarried can take the carried object away from it.
PimboMovement* PimboMovement::transferProperties(engine::GameObject& newPimbo) {
    PimboMovement* target = newPimbo.GetComponent<PimboMovement>();
    if (!target) {
        engine::Log::Error(ToString() + ": " + newPimbo.name() +
                           " has no PimboMovement; nothing is handed over");
        return nullptr;
    }
    if (engine::Rigidbody2D* targetBody = target->body()) {
        targetBody->SetVelocity(Velocity());
    } else {
        engine::Log::Error(target->ToString() + ": no Rigidbody2D to take the velocity");
    }
    if (engine::Transform* parent = transform().parent()) {
        newPimbo.transform().SetParent(parent, true);
        // The new form leaves the platform by the same rules as the one it replaces.
        target->onMovingPlatform = onMovingPlatform;
    }
    // Flip is used instead of writing facingRight, so whatever else turning involves happens on
    // the target too.
    if (target->facingRight != facingRight) target->Flip();
    target->pressRunToGrab = pressRunToGrab;
    target->crouchToGrab = crouchToGrab;
    target->carryMethod = carryMethod;
    target->playerNumber = playerNumber;
    target->invincetimeremain = invincetimeremain;
    if (starPower) HandOverStarPower(*target);
    HandOverInputDevices(newPimbo);
    if (carrying) HandOverCarried(*target);
    target->jumpPressed = jumpPressed;
    target->runPressed = runPressed;
    target->moveInput = moveInput;
    // Held jump, run and direction carry over, but crouch starts released on the target.
    target->crouchPressed = false;
    target->canCrawl = canCrawl;
    target->canWallJump = canWallJump;
    target->canWallJumpWhenHoldingObject = canWallJumpWhenHoldingObject;
    target->canSpinJump = canSpinJump;
    target->canGroundPound = canGroundPound;
    target->yeahSound = yeahSound;
    target->groundLayer = groundLayer;
    return target;
}

void PimboMovement::HandOverStarPower(PimboMovement& target) const {
    target.starPower = true;
    target.starPowerRemainingTime = starPowerRemainingTime;
    target.selectedStarColor = 0;
    // Timed calls belong to the component they were started on, so the target needs its own.
    // Cancelling first keeps a call already pending there from running alongside the new one.
    target.CancelInvoke("changeRainbowColor");
    target.CancelInvoke("stopStarPower");
    target.InvokeRepeating("changeRainbowColor", 0.0f, 0.1f);
    // With 4.2 seconds left, the target's star ends 4.2 seconds from now. An endless star holds
    // -1, fails this test and gets no end call.
    if (starPowerRemainingTime > 0.0f) target.Invoke("stopStarPower", starPowerRemainingTime);
}

void PimboMovement::HandOverInputDevices(engine::GameObject& target) const {
    const engine::PlayerInput* from = GetComponent<engine::PlayerInput>();
    engine::PlayerInput* to = target.GetComponent<engine::PlayerInput>();
    // The order of the tests matters: the switch is tried only when both components exist. A
    // failure is just logged and the form change goes on.
    if (!from || !to || !to->SwitchCurrentControlScheme(from->devices()))
        engine::Log::Info("Could not transfer input device to new pimbo. This is probably fine.");
}

// The target is marked as carrying only once an object really hangs under its hold point. If this
// player's hold point is missing or empty, the target's flag stays as it was.
void PimboMovement::HandOverCarried(PimboMovement& target) {
    engine::GameObject* hold = heldObjectPosition.get();
    if (!hold || hold->transform().childCount() == 0) return;
    engine::Transform* carried = hold->transform().GetChild(0);
    engine::GameObject* targetHold = target.heldObjectPosition.get();
    if (!targetHold) {
        // Left behind under the old form, it would go with it.
        engine::Log::Error(target.ToString() + ": no heldObjectPosition; the carried object is put down");
        carried->SetParent(nullptr, true);
        if (ObjectPhysics* body = carried->gameObject().GetComponent<ObjectPhysics>())
            body->getDropped(facingRight);
        carrying = false;
        return;
    }
    carried->SetParent(&targetHold->transform(), true);
    // Zero local position puts the object exactly on the new hold point, whatever its offset was
    // under the old form.
    carried->SetLocalPosition(Vector3::zero());
    target.carrying = true;
}

// Prepares a change but does not start it. The caller can still adjust the transformation object,
// then has to call startTransformation and destroy this player. On nullptr the player stays in its
// present form.
PlayerTransformation* PimboMovement::BeginFormChange(const TemplateRef& form) {
    if (!transformPimbo) {
        engine::Log::Error(ToString() + ": transformPimbo is not set; the form does not change");
        return nullptr;
    }
    engine::GameObject* object = engine().Instantiate(*transformPimbo, transform().position());
    PlayerTransformation* change = object ? object->GetComponent<PlayerTransformation>() : nullptr;
    if (!change) {
        engine::Log::Error(ToString() + ": transformPimbo " + transformPimbo->path() +
                           " has no PlayerTransformation; the form does not change");
        // Without the component nothing would ever drive or remove the spawned object, so it is
        // taken away again.
        if (object) engine().Destroy(*object);
        return nullptr;
    }
    // The result is not checked: a transformation object without a PimboMovement logs an error and
    // the change continues without the handed-over state.
    transferProperties(*object);
    change->oldPlayer = engine::HandleOf(&gameObject());
    change->newPlayer = form;
    return change;
}

void PimboMovement::ChangePowerup(const TemplateRef& newPimboObject) {
    // A death already under way is not undone by an item.
    if (dead) return;
    if (!newPimboObject) {
        engine::Log::Error(ToString() + ": ChangePowerup without a form template");
        return;
    }
    PlayerTransformation* change = BeginFormChange(newPimboObject);
    if (!change) return;
    if (PimboMovement* stand = change->GetComponent<PimboMovement>()) {
        if (auto peeked = newPimboObject->Peek<PimboMovement>(engine()))
            stand->currentPowerupType = peeked->currentPowerupType;
    }
    change->startTransformation();
    engine().Destroy(gameObject());
}

void PimboMovement::powerDown() {
    // Set before BeginFormChange, because transferProperties copies this value to the
    // transformation object. Set later, the invincibility would be lost with this player.
    invincetimeremain = damageinvinctime;
    if (!powerDownPimbo) {
        engine::Log::Error(ToString() + ": powerDownPimbo is not set; the form cannot shrink");
        return;
    }
    PlayerTransformation* change = BeginFormChange(powerDownPimbo);
    if (!change) return;
    // Played by the transformation object, since this player and its audio source are destroyed
    // just below.
    if (PimboMovement* stand = change->GetComponent<PimboMovement>()) stand->playDamageSound();
    change->startTransformation();
    engine().Destroy(gameObject());
}

void PimboMovement::resetSpriteLibrary() {
    if (auto* library = GetComponent<engine::SpriteLibrary>())
        library->spriteLibraryAsset = ownSpriteLibrary_;
}

// A forced hit gets past the damaged flag and star power, but not past invincibility or a death
// under way. For example, a forced hit on a big form with star power and no invincibility left
// still calls powerDown.
void PimboMovement::damagePimbo(bool force) {
    // Nothing undoes a death already under way.
    if (dead) return;
    if (invincetimeremain != 0.0f) return;
    if (!force && (damaged || starPower)) return;
    damaged = true;
    if (PowerStates::IsBig(powerupState)) {
        powerDown();
    } else {
        toDead();
    }
}

void PimboMovement::TransformIntoObject(const TemplateRef& newPimbo) {
    if (invincetimeremain > 0.0f || starPower) {
        engine::Log::Info("Pimbo is invincible. Transformation ignored.");
        return;
    }
    if (dead) return;
    // Let go first, or the carried object would still hang under the player when the player is
    // destroyed.
    if (carrying) dropCarry();
    // Set now and not in the coroutine, so further hits during the one-frame wait are refused.
    dead = true;
    StartCoroutine(TransformAfterFrame(newPimbo));
}

// The template is taken by value because the coroutine outlives the call that started it. A
// reference could dangle after the wait, while the copied shared pointer keeps the template alive.
engine::Routine PimboMovement::TransformAfterFrame(TemplateRef newPimbo) {
    co_await engine::Wait::NextFrame();
    engine::GameObject* object = newPimbo ? engine().Instantiate(*newPimbo, transform().position()) : nullptr;
    if (!object) {
        engine::Log::Error(ToString() + ": no custom death object to turn into; the life is taken at once");
        if (GameManager* manager = GameManager::Instance()) manager->DecrementLives();
    } else {
        if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
            if (!facingRight) renderer->flipX = true;
        } else {
            engine::Log::Warning(object->name() + ": the custom death object has no sprite renderer");
        }
        if (auto* death = object->GetComponent<DeadPimbo>()) {
            // The absolute value drops the sign set in the template, so facing alone decides the
            // direction: -3 becomes 3 facing right and stays -3 facing left.
            const float speed = std::fabs(death->velocity.x);
            death->velocity.x = facingRight ? speed : -speed;
        } else {
            engine::Log::Warning(object->name() + ": the custom death object has no DeadPimbo");
        }
    }
    engine().Destroy(gameObject());
}

void PimboMovement::startStarPower(float time) {
    // Dropping the old calls makes a second star restart the clock. With 6 seconds left, a new
    // 10-second star ends 10 seconds from now, not after 6.
    CancelInvoke("stopStarPower");
    CancelInvoke("changeRainbowColor");
    InvokeRepeating("changeRainbowColor", 0.0f, 0.1f);
    starPower = true;
    starPowerRemainingTime = time;
    if (time != -1.0f) Invoke("stopStarPower", time);
}

void PimboMovement::changeRainbowColor() {
    engine::SpriteRenderer* renderer = sprite();
    if (!renderer) {
        engine::Log::Warning(ToString() + ": no sprite renderer to show the star colours on");
        return;
    }
    // The modulo keeps the index inside the array even if selectedStarColor was set out of step.
    // After index 3 the next line wraps to 0.
    renderer->color = StarColors[static_cast<size_t>(selectedStarColor) % StarColors.size()];
    selectedStarColor = (selectedStarColor + 1) % static_cast<int>(StarColors.size());
}

void PimboMovement::stopStarPower() {
    CancelInvoke("changeRainbowColor");
    starPower = false;
    starPowerRemainingTime = 0.0f;
    if (engine::SpriteRenderer* renderer = sprite()) {
        // Only the tint returns to white. The alpha is kept because Flashing may have it at half
        // at this moment.
        renderer->color = engine::Color(1.0f, 1.0f, 1.0f, renderer->color.a);
    } else {
        engine::Log::Warning(ToString() + ": no sprite renderer to end the star colours on");
    }
}

void PimboMovement::SetSpriteAlpha(float alpha) {
    if (engine::SpriteRenderer* renderer = sprite()) renderer->SetAlpha(alpha);
}

// Each pass takes about 0.1 seconds, so 3 seconds of invincibility give roughly 30 blinks. The
// loop only reads the remaining time and tests it once per pass, so the last blink can run
// slightly past the end.
engine::Routine PimboMovement::Flashing() {
    flashing = true;
    while (invincetimeremain > 0.0f) {
        SetSpriteAlpha(0.5f);
        co_await engine::Wait::Seconds(0.05f);
        SetSpriteAlpha(1.0f);
        co_await engine::Wait::Seconds(0.05f);
    }
    if (engine::SpriteRenderer* renderer = sprite()) {
        renderer->SetAlpha(1.0f);
        renderer->SetEnabled(true);
    }
    flashing = false;
}

void PimboMovement::PlayYeahAnimation() {
    // Cheer clears the playing flag at its end but leaves the trigger flag set, so further calls
    // do nothing for as long as that flag stays set.
    if (isYeahAnimationPlaying || hasEnteredAnimationYeahTrigger) return;
    StartCoroutine(Cheer());
}

engine::Routine PimboMovement::Cheer() {
    isYeahAnimationPlaying = true;
    hasEnteredAnimationYeahTrigger = true;
    SetAnimBool("yeah", true);
    if (yeahSound) {
        PlayOnce(yeahSound);
        // The pose outlasts the sound slightly: a clip of 1.5 seconds holds it for 1.7. Without a
        // clip it lasts a fixed 0.7.
        co_await engine::Wait::Seconds(yeahSound->length() + 0.2f);
    } else {
        co_await engine::Wait::Seconds(0.7f);
    }
    SetAnimBool("yeah", false);
    isYeahAnimationPlaying = false;
}

void PimboMovement::playDamageSound() {
    PlayOnce(damageSound);
}

// Sets dead before the coroutine starts, so a second call in the same frame cannot spawn another
// death object or take another life. The carried object is dropped beforehand so that it is not
// lost with the player.
void PimboMovement::toDead() {
    if (dead) return;
    if (carrying) dropCarry();
    dead = true;
    StartCoroutine(DieAfterFrame());
}

engine::Routine PimboMovement::DieAfterFrame() {
    co_await engine::Wait::NextFrame();
    if (deadPimbo) {
        engine().Instantiate(*deadPimbo, transform().position());
    } else {
        // Without a death object nobody would take the life; the level would wait for ever.
        engine::Log::Error(ToString() + ": deadPimbo is not set; the life is taken at once");
        if (GameManager* manager = GameManager::Instance()) manager->DecrementLives();
    }
    // Comes last because the death object takes its position from this player's transform.
    engine().Destroy(gameObject());
}

}  // namespace game
