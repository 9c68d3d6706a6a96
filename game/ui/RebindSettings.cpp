/*
 * Drives the opacity controls of the rebind menu and the hand-over of focus when it opens and
 * closes. Slider changes update a percentage label and, if updateOpacityImmediately is set, go
 * straight to the GameManager. Opening makes the options group behind it non-interactable and
 * selects the first button one frame later; closing undoes the lock and returns selection to the
 * controls button.
 */
#include "game/ui/RebindSettings.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/ui/PercentText.hpp"
#include "game/ui/SwipeController.hpp"

namespace game {

void RebindSettings::Reflect(engine::TypeBuilder<RebindSettings>& t) {
    t.Field("buttonPressedOpacitySlider", &RebindSettings::buttonPressedOpacitySlider);
    t.Field("buttonUnpressedOpacitySlider", &RebindSettings::buttonUnpressedOpacitySlider);
    t.Field("buttonPressedOpacityText", &RebindSettings::buttonPressedOpacityText);
    t.Field("buttonUnpressedOpacityText", &RebindSettings::buttonUnpressedOpacityText);
    t.Field("optionsCanvasGroup", &RebindSettings::optionsCanvasGroup);
    t.Field("firstSelectedButton", &RebindSettings::firstSelectedButton);
    t.Field("ControlsButton", &RebindSettings::ControlsButton);
    t.Field("onMenuEnabled", &RebindSettings::onMenuEnabled);
    t.Field("updateOpacityImmediately", &RebindSettings::updateOpacityImmediately);
    t.Method("EnableTogglePause", &RebindSettings::EnableTogglePause);
    t.Method("DisableTogglePause", &RebindSettings::DisableTogglePause);
}

void RebindSettings::Start() {
    if (engine::Slider* s = buttonPressedOpacitySlider.get())
        s->onValueChanged.AddListener(life(), [this](float v) { UpdateButtonPressedOpacity(v); });
    if (engine::Slider* s = buttonUnpressedOpacitySlider.get())
        s->onValueChanged.AddListener(life(), [this](float v) { UpdateButtonUnpressedOpacity(v); });
    // Listeners report only later changes, so both labels are filled once by hand from the
    // sliders' present values.
    UpdateButtonPressedOpacity(Value(buttonPressedOpacitySlider));
    UpdateButtonUnpressedOpacity(Value(buttonUnpressedOpacitySlider));
}

float RebindSettings::Value(const engine::Handle<engine::Slider>& slider) {
    const engine::Slider* s = slider.get();
    // A missing slider counts as 0, which is then also the opacity passed on for it.
    return s ? s->value() : 0.0f;
}

void RebindSettings::UpdateButtonPressedOpacity(float value) {
    if (engine::Text* label = buttonPressedOpacityText.get()) label->text = PercentText::Of(value);
    if (!updateOpacityImmediately) return;
    // The manager takes both opacities in one call, so the one that did not change is read from
    // its slider. Moving the pressed slider to 0.5 with the other at 0.2 passes 0.5 and 0.2.
    if (GameManager* manager = GameManager::Instance())
        manager->UpdateMobileOpacity(value, Value(buttonUnpressedOpacitySlider));
}

void RebindSettings::UpdateButtonUnpressedOpacity(float value) {
    if (engine::Text* label = buttonUnpressedOpacityText.get()) label->text = PercentText::Of(value);
    if (!updateOpacityImmediately) return;
    if (GameManager* manager = GameManager::Instance())
        manager->UpdateMobileOpacity(Value(buttonPressedOpacitySlider), value);
}

void RebindSettings::OnEnable() {
    if (engine::CanvasGroup* group = optionsCanvasGroup.get()) group->interactable = false;
    // Held on until DelayedSelectFirstButton has made its selection a frame later, then released
    // there.
    if (SwipeController* swiper = engine().FindObjectOfType<SwipeController>())
        swiper->preventSelection = true;
    onMenuEnabled.Invoke();
    StartCoroutine(DelayedSelectFirstButton());
}

engine::Routine RebindSettings::DelayedSelectFirstButton() {
    // Waits a frame so that the selection happens after the rest of this frame's enabling work,
    // including the onMenuEnabled listeners.
    co_await engine::Wait::NextFrame();
    if (engine::Button* first = firstSelectedButton.get()) first->Select();
    if (SwipeController* swiper = engine().FindObjectOfType<SwipeController>())
        swiper->preventSelection = false;
}

void RebindSettings::EnableTogglePauseAfterFrame() {
    // An inactive or disabled component makes the call at once instead of starting a routine, so
    // the request does not depend on a routine running on it.
    if (!isActiveAndEnabled()) return EnableTogglePause();
    StartCoroutine(EnableAtEndOfFrame());
}

engine::Routine RebindSettings::EnableAtEndOfFrame() {
    co_await engine::Wait::EndOfFrame();
    EnableTogglePause();
}

void RebindSettings::OnDisable() {
    if (engine::CanvasGroup* group = optionsCanvasGroup.get()) group->interactable = true;
    // Selection returns only to a button that is active in the hierarchy; if the surrounding menu
    // is hidden as well, the selection is left alone.
    if (engine::Button* controls = ControlsButton.get();
        controls && controls->gameObject().activeInHierarchy())
        controls->Select();
}

}  // namespace game
