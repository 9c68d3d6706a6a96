/*
 * Turns touches on a screen rectangle into press and release events. Update compares whether the
 * rectangle is touched now with the frame before and calls TurnOn or TurnOff only on a change.
 * Those two keep buttonPressed, the shared run flag, the event lists and the picture in step.
 * Position, scale and opacities come from the current layout.
 */
#include "game/ui/MobileControlButton.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"

namespace game {

void MobileControlButton::Reflect(engine::TypeBuilder<MobileControlButton>& t) {
    t.Field("buttonID", &MobileControlButton::buttonID);
    t.Field("onPress", &MobileControlButton::onPress);
    t.Field("onRelease", &MobileControlButton::onRelease);
    t.Field("toggleButton", &MobileControlButton::toggleButton);
    t.Field("upSprite", &MobileControlButton::upSprite);
    t.Field("downSprite", &MobileControlButton::downSprite);
    t.Field("isRunButton", &MobileControlButton::isRunButton);
    t.Field("canPressIfPaused", &MobileControlButton::canPressIfPaused);
    t.Method("TurnOn", &MobileControlButton::TurnOn);
    t.Method("TurnOff", &MobileControlButton::TurnOff);
}

void MobileControlButton::Start() {
    UpdatePosScaleOpacity();
    // The run flag is static, so it can still be true from a button that existed before this one.
    if (isRunButton && GlobalVariables::OnScreenControls && GlobalVariables::mobileRunButtonPressed)
        StartCoroutine(RestoreRunPress());
}

engine::Routine MobileControlButton::RestoreRunPress() {
    // isTouchingNow starts false and is set by Update, so the finger can be judged only after
    // Update has had its turn.
    co_await engine::Wait::EndOfFrame();
    // Run stays held across a reload only while a finger is still on the button; a finger lifted during
    // the death would otherwise leave the player running with nothing to release it.
    if (!isTouchingNow) {
        GlobalVariables::mobileRunButtonPressed = false;
        co_return;
    }
    // Update may already have pressed the button for the same finger; the test keeps onPress from
    // being invoked twice.
    if (!buttonPressed) TurnOn();
}

bool MobileControlButton::Touched() const {
    const engine::RectTransform* rect = rectTransform.get();
    if (!rect) return false;
    const auto& input = engine().Module<engine::InputSystem>();
    for (const engine::Touch& touch : input.touches()) {
        // Only the position counts, not where the touch began: a finger that slides onto the
        // button presses it.
        if (rect->ContainsScreenPoint(touch.position)) return true;
    }
    return input.GetMouseButton(0) && rect->ContainsScreenPoint(input.mousePosition());
}

void MobileControlButton::Update() {
    if (!rectTransform) TakeParts();
    const bool wasTouching = isTouchingNow;
    isTouchingNow = Touched();
    if (!isTouchingNow) {
        // In toggle mode lifting the finger changes nothing; in hold mode it ends the press, as
        // does sliding off the rectangle.
        if (wasTouching && !toggleButton) TurnOff();
        return;
    }
    // A finger that stays down acts once. A press refused during a pause is therefore not tried
    // again until the finger leaves and returns.
    if (wasTouching) return;
    // In toggle mode the first tap turns the button on and the second turns it off.
    if (toggleButton && buttonPressed)
        TurnOff();
    else
        TurnOn();
}

void MobileControlButton::TurnOn() {
    // TurnOff has no such test, so a button held when the pause begins can still be released.
    if (GameManager::isPaused && !canPressIfPaused) return;
    buttonPressed = true;
    if (isRunButton) GlobalVariables::mobileRunButtonPressed = true;
    onPress.Invoke();
    UpdateButtonAppearance();
}

void MobileControlButton::TurnOff() {
    buttonPressed = false;
    if (isRunButton) GlobalVariables::mobileRunButtonPressed = false;
    onRelease.Invoke();
    UpdateButtonAppearance();
}

void MobileControlButton::UpdateButtonAppearance() {
    engine::Image* picture = image.get();
    if (!picture) return;
    picture->sprite = buttonPressed ? downSprite : upSprite;
    picture->color.a = buttonPressed ? buttonPressedOpacity : buttonUnpressedOpacity;
}

void MobileControlButton::TakeParts() {
    image = engine::HandleOf(GetComponent<engine::Image>());
    rectTransform = engine::HandleOf(GetComponent<engine::RectTransform>());
}

void MobileControlButton::UpdatePosScaleOpacity() {
    TakeParts();
    const MobileRebindingData& d = GlobalVariables::currentLayout().mobileData;
    auto it = d.buttonData.find(buttonID);
    // Without an entry for this buttonID the place and scale are left alone, but the opacities
    // below still apply.
    if (engine::RectTransform* rect = rectTransform.get(); rect && it != d.buttonData.end()) {
        rect->SetAnchoredPosition(it->second.position());
        transform().SetLocalScale({it->second.scale, it->second.scale, 1.0f});
    }
    buttonPressedOpacity = d.buttonPressedOpacity;
    buttonUnpressedOpacity = d.buttonUnpressedOpacity;
    UpdateButtonAppearance();
}

void MobileControlButton::UpdateButtonOpacity(float pressedOpacity, float unpressedOpacity) {
    // May be called before Start has looked up the parts, and without an image the new opacity
    // would not be drawn.
    if (!image || !rectTransform) TakeParts();
    buttonPressedOpacity = pressedOpacity;
    buttonUnpressedOpacity = unpressedOpacity;
    UpdateButtonAppearance();
}

}  // namespace game
