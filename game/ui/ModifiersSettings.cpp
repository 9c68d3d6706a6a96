/*
 * Handles three on/off modifiers that share one code path. A Modifier bundles the preference key,
 * toggle, image, sprites, global flag and click handler of one of them, and Configure, Click and
 * Apply work on any such bundle. Start restores the stored states. A click is applied at once when
 * no saved run exists; otherwise key and value are buffered and a confirmation window opens.
 * Confirming deletes the saved run and applies the buffered change, while cancelling puts the
 * toggle back.
 */
#include "game/ui/ModifiersSettings.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/ProgressKeys.hpp"
#include "game/ui/LevelSelectionManager.hpp"
#include "game/ui/SettingsKeys.hpp"

namespace game {

void ModifiersSettings::Reflect(engine::TypeBuilder<ModifiersSettings>& t) {
    t.Field("infiniteLivesToggle", &ModifiersSettings::infiniteLivesToggle);
    t.Field("checkpointsToggle", &ModifiersSettings::checkpointsToggle);
    t.Field("timeLimitToggle", &ModifiersSettings::timeLimitToggle);
    t.Field("infiniteLivesImage", &ModifiersSettings::infiniteLivesImage);
    t.Field("checkpointsImage", &ModifiersSettings::checkpointsImage);
    t.Field("timeLimitImage", &ModifiersSettings::timeLimitImage);
    t.Field("enableInfiniteLivesSprite", &ModifiersSettings::enableInfiniteLivesSprite);
    t.Field("disableInfiniteLivesSprite", &ModifiersSettings::disableInfiniteLivesSprite);
    t.Field("enableCheckpointsSprite", &ModifiersSettings::enableCheckpointsSprite);
    t.Field("disableCheckpointsSprite", &ModifiersSettings::disableCheckpointsSprite);
    t.Field("enableTimeLimitSprite", &ModifiersSettings::enableTimeLimitSprite);
    t.Field("disableTimeLimitSprite", &ModifiersSettings::disableTimeLimitSprite);
    t.Field("decisionWindow", &ModifiersSettings::decisionWindow);
    t.Field("confirmDeleteButton", &ModifiersSettings::confirmDeleteButton);
    t.Field("cancelDeleteButton", &ModifiersSettings::cancelDeleteButton);
    t.Field("mainCanvasGroup", &ModifiersSettings::mainCanvasGroup);
    t.Field("decisionCanvasGroup", &ModifiersSettings::decisionCanvasGroup);
    t.Method("OnConfirmDeleteCheckpoint", &ModifiersSettings::OnConfirmDeleteCheckpoint);
    t.Method("OnCancelDeleteCheckpoint", &ModifiersSettings::OnCancelDeleteCheckpoint);
}

// Built afresh on each call. It holds pointers to this component's fields and to a static flag, so
// it must not outlive the component.
ModifiersSettings::Modifier ModifiersSettings::InfiniteLives() {
    return {SettingsKeys::InfiniteLivesKey,
            &infiniteLivesToggle,
            &infiniteLivesImage,
            &enableInfiniteLivesSprite,
            &disableInfiniteLivesSprite,
            &GlobalVariables::infiniteLivesMode,
            &ModifiersSettings::OnInfiniteLivesClick};
}

ModifiersSettings::Modifier ModifiersSettings::Checkpoints() {
    return {SettingsKeys::CheckpointsKey,
            &checkpointsToggle,
            &checkpointsImage,
            &enableCheckpointsSprite,
            &disableCheckpointsSprite,
            &GlobalVariables::enableCheckpoints,
            &ModifiersSettings::OnCheckpointsClick};
}

// The flag has the sense of stopping: a toggle that is on stores 1 and sets stopTimeLimit to true.
ModifiersSettings::Modifier ModifiersSettings::TimeLimit() {
    return {SettingsKeys::TimeLimitKey,
            &timeLimitToggle,
            &timeLimitImage,
            &enableTimeLimitSprite,
            &disableTimeLimitSprite,
            &GlobalVariables::stopTimeLimit,
            &ModifiersSettings::OnTimeLimitClick};
}

void ModifiersSettings::Start() {
    ConfigureInfiniteLives();
    ConfigureCheckpoints();
    ConfigureTimeLimit();
    // A missing button is logged and skipped, so the rest of the screen still gets set up.
    if (confirmDeleteButton)
        confirmDeleteButton->onClick.AddListener(life(), [this] { OnConfirmDeleteCheckpoint(); });
    else
        engine::Log::Error("ModifiersSettings on '" + gameObject().name() +
                           "': required reference 'confirmDeleteButton' is not set");
    if (cancelDeleteButton)
        cancelDeleteButton->onClick.AddListener(life(), [this] { OnCancelDeleteCheckpoint(); });
    else
        engine::Log::Error("ModifiersSettings on '" + gameObject().name() +
                           "': required reference 'cancelDeleteButton' is not set");
}

void ModifiersSettings::ConfigureInfiniteLives() {
    Configure(InfiniteLives());
}
void ModifiersSettings::ConfigureCheckpoints() {
    Configure(Checkpoints());
}
void ModifiersSettings::ConfigureTimeLimit() {
    Configure(TimeLimit());
}

void ModifiersSettings::Configure(const Modifier& m) {
    // A key that was never stored reads as 0, which is off. Only exactly 1 counts as on.
    const bool on = engine().prefs().GetInt(m.key, 0) == 1;
    engine::Toggle* toggle = m.toggle->get();
    // Set before this method adds its listener, so restoring a stored state is not taken for a
    // click and cannot open the confirmation window.
    if (toggle) toggle->SetIsOn(on);
    if (engine::Image* image = m.image->get()) image->sprite = on ? *m.enabledSprite : *m.disabledSprite;
    *m.flag = on;
    // Tested only now, so the picture and the global flag follow the stored state even without a
    // toggle.
    if (!toggle) {
        engine::Log::Error("ModifiersSettings on '" + gameObject().name() + "': the toggle of '" + m.key +
                           "' is not set");
        return;
    }
    // Copied out because m refers to a temporary that is gone once Configure returns, long before
    // the listener runs.
    const auto click = m.click;
    toggle->onValueChanged.AddListener(life(), [this, click](bool value) { (this->*click)(value); });
}

void ModifiersSettings::OnInfiniteLivesClick(bool value) {
    Click(InfiniteLives(), value);
}
void ModifiersSettings::OnCheckpointsClick(bool value) {
    Click(Checkpoints(), value);
}
void ModifiersSettings::OnTimeLimitClick(bool value) {
    Click(TimeLimit(), value);
}

// By now the toggle already shows the new value. With a saved run present, the preference, flag
// and picture stay as they were until the player confirms.
void ModifiersSettings::Click(const Modifier& m, bool value) {
    if (!isSaveGameAvailable()) {
        Apply(m, value);
        return;
    }
    // There is room for one pending change; the main group is locked while the window is up, which
    // keeps a second click from replacing it.
    bufferedModifierKey = m.key;
    bufferedModifierValue = value;
    ActivateDecisionWindow();
}

void ModifiersSettings::ChangeInfiniteLives(bool value) {
    Apply(InfiniteLives(), value);
}
void ModifiersSettings::ChangeCheckpoints(bool value) {
    Apply(Checkpoints(), value);
}
void ModifiersSettings::ChangeTimeLimit(bool value) {
    Apply(TimeLimit(), value);
}

void ModifiersSettings::Apply(const Modifier& m, bool value) {
    if (engine::Image* image = m.image->get()) image->sprite = value ? *m.enabledSprite : *m.disabledSprite;
    // Written as 1 or 0 to match the test in Configure.
    engine().prefs().SetInt(m.key, value ? 1 : 0);
    *m.flag = value;
}

bool ModifiersSettings::isSaveGameAvailable() const {
    // Only the presence of the key counts, not which level it names.
    return engine().prefs().HasKey(ProgressKeys::SavedLevel);
}

void ModifiersSettings::SetGroup(engine::CanvasGroup* group, bool active) {
    if (!group) return;
    group->interactable = active;
    group->blocksRaycasts = active;
}

void ModifiersSettings::ActivateDecisionWindow() {
    engine::EventSystem* events = engine::EventSystem::current(engine());
    // Remembered so that the focus can return to the same control when the window closes.
    previouslySelected = engine::HandleOf(events ? events->currentSelectedGameObject() : nullptr);
    SetGroup(mainCanvasGroup.get(), false);
    SetGroup(decisionCanvasGroup.get(), true);
    if (decisionWindow) decisionWindow->SetActive(true);
    // Comes after the window is active and its group interactable, so the focus goes to a button
    // that can take it.
    if (confirmDeleteButton) confirmDeleteButton->Select();
    confirming_ = true;
}

void ModifiersSettings::DeactivateDecisionWindow() {
    SetGroup(mainCanvasGroup.get(), true);
    SetGroup(decisionCanvasGroup.get(), false);
    if (decisionWindow) decisionWindow->SetActive(false);
    engine::EventSystem* events = engine::EventSystem::current(engine());
    // The main group is interactable again by this point, and the focus goes back only if the
    // remembered object still exists.
    if (events && previouslySelected) events->SetSelectedGameObject(previouslySelected.get());
    confirming_ = false;
}

void ModifiersSettings::OnConfirmDeleteCheckpoint() {
    // Deleted before the refresh, so whatever reads the store from here on finds no saved run.
    engine().prefs().DeleteKey(ProgressKeys::SavedLevel);
    if (LevelSelectionManager* manager = LevelSelectionManager::Instance()) manager->RefreshCheckpointFlags();
    DeactivateDecisionWindow();
    // The Change methods apply directly and do not ask again. If key and value were buffered as
    // InfiniteLivesKey and true, this stores 1 and sets infiniteLivesMode.
    if (bufferedModifierKey == SettingsKeys::InfiniteLivesKey)
        ChangeInfiniteLives(bufferedModifierValue);
    else if (bufferedModifierKey == SettingsKeys::CheckpointsKey)
        ChangeCheckpoints(bufferedModifierValue);
    else if (bufferedModifierKey == SettingsKeys::TimeLimitKey)
        ChangeTimeLimit(bufferedModifierValue);
    bufferedModifierKey.clear();
}

void ModifiersSettings::OnCancelDeleteCheckpoint() {
    DeactivateDecisionWindow();
    // The toggle goes back to the stored state, so a later click asks for a real change.
    for (const Modifier& m : {InfiniteLives(), Checkpoints(), TimeLimit()}) {
        if (m.key != bufferedModifierKey) continue;
        // The silent setter matters: the saved run still exists, so a change event would go
        // through Click and open the window again. With 0 stored and the toggle just switched on,
        // this switches it off; picture and flag never changed.
        if (engine::Toggle* toggle = m.toggle->get())
            toggle->SetIsOnWithoutNotify(engine().prefs().GetInt(m.key, 0) == 1);
    }
    bufferedModifierKey.clear();
}

}  // namespace game
