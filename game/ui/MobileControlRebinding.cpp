/*
 * Runs the editor for on-screen button layouts. Buttons are added through AddButton, one at a time
 * becomes the selected one, and the slider's change event scales that one. Nothing is stored while
 * editing: OnDisable collects the data of the listed buttons and hands it to RebindSaveLoad in one
 * map. rebindCanvasGroup is locked from OnEnable until OnDisable.
 */
#include "game/ui/MobileControlRebinding.hpp"

#include <map>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/DraggableMobileButton.hpp"
#include "game/ui/PercentText.hpp"
#include "game/ui/RebindSaveLoad.hpp"

namespace game {

void MobileControlRebinding::Reflect(engine::TypeBuilder<MobileControlRebinding>& t) {
    t.Field("instructionsObject", &MobileControlRebinding::instructionsObject);
    t.Field("scaleSizeObject", &MobileControlRebinding::scaleSizeObject);
    t.Field("scalePercentageText", &MobileControlRebinding::scalePercentageText);
    t.Field("scaleSlider", &MobileControlRebinding::scaleSlider);
    t.Field("onResetPressed", &MobileControlRebinding::onResetPressed);
    t.Field("rebindCanvasGroup", &MobileControlRebinding::rebindCanvasGroup);
    t.Method("ResetButtons", &MobileControlRebinding::ResetButtons);
}

void MobileControlRebinding::Awake() {
    instance = handle<MobileControlRebinding>();
}

void MobileControlRebinding::Start() {
    // Added in Start and not in OnEnable, so reopening the editor does not add a second listener.
    if (engine::Slider* slider = scaleSlider.get())
        slider->onValueChanged.AddListener(life(), [this](float v) { OnScaleSliderChanged(v); });
}

void MobileControlRebinding::OnEnable() {
    // On every opening, not only the first: the menu behind is locked each time the editor is up.
    ShowNothingSelected();
    if (engine::CanvasGroup* group = rebindCanvasGroup.get()) group->interactable = false;
}

void MobileControlRebinding::ShowNothingSelected() {
    SetShown(instructionsObject, true);
    SetShown(scaleSizeObject, false);
    SetPercentShown(false);
}

void MobileControlRebinding::AddButton(DraggableMobileButton& button) {
    // Buttons are not taken out of the list again; handles that no longer resolve are skipped when
    // saving.
    buttons.push_back(engine::HandleOf(&button));
}

void MobileControlRebinding::SetSelectedButton(DraggableMobileButton* button) {
    // Null does not clear the selection, and choosing the selected button again changes nothing.
    if (!button || selectedButton.get() == button) return;
    if (DraggableMobileButton* previous = selectedButton.get()) previous->UnselectButton();
    selectedButton = engine::HandleOf(button);
    // The new button is already the selected one here, so a change event raised by SetValue writes
    // the scale back to its owner and not to the previous button.
    if (engine::Slider* slider = scaleSlider.get()) slider->SetValue(button->scale());
    SetShown(instructionsObject, false);
    SetShown(scaleSizeObject, true);
    SetPercentShown(true);
    // Written directly as well, so the label is right even when the slider already had this value
    // and raised no event.
    if (engine::Slider* slider = scaleSlider.get()) UpdateScalePercentageText(slider->value());
}

void MobileControlRebinding::OnScaleSliderChanged(float value) {
    DraggableMobileButton* selected = selectedButton.get();
    // Ignores slider changes while nothing is selected, as during a reset.
    if (!selected) return;
    selected->SetScale(value);
    UpdateScalePercentageText(value);
}

void MobileControlRebinding::UpdateScalePercentageText(float value) {
    if (engine::Text* label = scalePercentageText.get()) label->text = PercentText::Of(value);
}

void MobileControlRebinding::ResetButtons() {
    onResetPressed.Invoke();
    if (DraggableMobileButton* selected = selectedButton.get()) selected->UnselectButton();
    // Cleared before the slider goes back to 1, so OnScaleSliderChanged finds no button to scale.
    selectedButton = {};
    if (engine::Slider* slider = scaleSlider.get()) slider->SetValue(1.0f);
    ShowNothingSelected();
}

void MobileControlRebinding::OnDisable() {
    engine::Log::Info("Saving mobile button layout");
    std::map<std::string, MobileButtonData> map;
    for (const auto& handle : buttons) {
        const DraggableMobileButton* button = handle.get();
        // A button that is gone is left out of the map, and the others are still saved.
        if (!button) continue;
        // A repeated identifier is a scene error; the first button keeps the entry and the save goes on.
        if (!map.emplace(button->buttonID, button->GetData()).second)
            engine::Log::Error("Layout editor: button id '" + button->buttonID +
                               "' is used twice; the first is kept");
    }
    RebindSaveLoad::SaveMobileBindings(engine(), map);
    if (engine::CanvasGroup* group = rebindCanvasGroup.get()) group->interactable = true;
}

void MobileControlRebinding::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

void MobileControlRebinding::SetPercentShown(bool shown) {
    if (engine::Text* label = scalePercentageText.get()) label->gameObject().SetActive(shown);
}

}  // namespace game
