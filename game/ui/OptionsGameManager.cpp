/*
 * Switches the options scene between its menu state and its preview state. Pausing makes the
 * rebind group interactable and hides the mobile buttons, and resuming does the opposite, both
 * through Apply.
 */
#include "game/ui/OptionsGameManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/ui/RebindSettings.hpp"

namespace game {

void OptionsGameManager::Reflect(engine::TypeBuilder<OptionsGameManager>& t) {
    t.Field("rebindCanvasGroup", &OptionsGameManager::rebindCanvasGroup);
    t.Field("mobileButtons", &OptionsGameManager::mobileButtons);
    t.Field("rebindSettings", &OptionsGameManager::rebindSettings);
    t.Method("OnPause", &OptionsGameManager::OnPause);
    t.Method("OnResume", &OptionsGameManager::OnResume);
    t.Method("SetNormalTimeScale", &OptionsGameManager::SetNormalTimeScale);
}

void OptionsGameManager::OnPause() {
    Apply(true);
}

void OptionsGameManager::OnResume() {
    Apply(false);
}

// The two effects are opposites of one flag, so the menu and the on-screen buttons are not both
// usable. Empty handles are skipped.
void OptionsGameManager::Apply(bool menuUp) {
    if (engine::CanvasGroup* group = rebindCanvasGroup.get()) group->interactable = menuUp;
    for (const auto& button : mobileButtons)
        if (engine::GameObject* go = button.get()) go->SetActive(!menuUp);
}

// Defers to the rebind settings; with none assigned, pausing is allowed.
bool OptionsGameManager::CanTogglePause() const {
    const RebindSettings* settings = rebindSettings.get();
    return settings ? settings->CanTogglePause() : true;
}

void OptionsGameManager::SetNormalTimeScale() {
    engine().time().SetTimeScale(1.0f);
}

}  // namespace game
