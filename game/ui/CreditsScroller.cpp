/*
 * Moves a text object vertically each frame, at a speed picked by navigation input and between two
 * heights. Awake looks up the action, and OnEnable and OnDisable add and remove the handler. The
 * handler only stores currentScrollSpeed, which Update applies. If the action is not found, the
 * speed set in Start stays in force.
 */
#include "game/ui/CreditsScroller.hpp"

#include <algorithm>

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/CallbackContext.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputCodecs.hpp"
#include "engine/input/InputSystem.hpp"

namespace game {

void CreditsScroller::Reflect(engine::TypeBuilder<CreditsScroller>& t) {
    t.Field("creditsText", &CreditsScroller::creditsText);
    t.Field("scrollSpeed", &CreditsScroller::scrollSpeed);
    t.Field("scrollUpSpeed", &CreditsScroller::scrollUpSpeed);
    t.Field("fastScrollSpeed", &CreditsScroller::fastScrollSpeed);
    t.Field("stopPositionY", &CreditsScroller::stopPositionY);
    t.Field("middleOfScreen", &CreditsScroller::middleOfScreen);
    t.Field("inputActions", &CreditsScroller::inputActions);
}

void CreditsScroller::Awake() {
    if (!inputActions) {
        engine::Log::Error(ToString() +
                           ": no input action set is assigned; the credits only scroll at normal speed");
        return;
    }
    navigateAction = inputActions->FindAction("UI/Navigate");
    if (!navigateAction) engine::Log::Error(ToString() + ": the input actions have no action UI/Navigate");
    engine().Module<engine::InputSystem>().Track(*inputActions);
}

void CreditsScroller::OnEnable() {
    if (!navigateAction) return;
    // Registered under this, the same key that OnDisable uses to remove it.
    navigateAction->performed.Add(this, [this](const engine::CallbackContext& c) { OnNavigatePerformed(c); });
    // Must be read before Enable; afterwards it would read as enabled, and OnDisable would leave
    // on an action that was found off.
    navigateWasEnabled_ = navigateAction->enabled();
    navigateAction->Enable();
}

void CreditsScroller::OnDisable() {
    if (!navigateAction) return;
    navigateAction->performed.Remove(this);
    if (!navigateWasEnabled_) navigateAction->Disable();
}

void CreditsScroller::Start() {
    currentScrollSpeed = scrollSpeed;
    if (!creditsText) {
        engine::Log::Error(ToString() + ": creditsText is not set; nothing scrolls");
        return;
    }
    // The height in the scene is the lower limit, so running the credits back stops where they
    // began.
    startPositionY = creditsText->transform().position().y;
}

void CreditsScroller::Update() {
    engine::GameObject* credits = creditsText.get();
    if (!credits) return;
    // On a 2160-pixel-high screen the factor is 2, so a speed of 50 moves 100 pixels a second and
    // the stop height doubles. startPositionY is not scaled because it was measured on the actual
    // screen.
    const float screen = static_cast<float>(engine().display().height()) / 1080.0f;
    const engine::Vector3 at = credits->transform().position();
    const float y = at.y + currentScrollSpeed * engine().time().deltaTime() * screen;
    // Max then min: with a stop height below the start, the start wins.
    const float clamped = std::max(std::min(y, stopPositionY * screen), startPositionY);
    credits->transform().SetPosition({at.x, clamped, at.z});
}

// Positive speed moves the text up, so navigating up returns a negative one to bring earlier lines
// back.
float CreditsScroller::SpeedFor(float vertical) const {
    if (vertical > 0.0f) return -scrollUpSpeed;
    if (vertical < 0.0f) return fastScrollSpeed;
    return scrollSpeed;
}

void CreditsScroller::OnNavigatePerformed(const engine::CallbackContext& context) {
    // The chosen speed holds until the next performed event.
    currentScrollSpeed = SpeedFor(context.ReadValue<engine::Vector2>().y);
}

}  // namespace game
