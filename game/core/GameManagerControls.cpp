// The level manager's side of the on-screen controls, the pointer and the options scene's pause gate.
#include "engine/core/GameObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/ui/CursorHelper.hpp"
#include "game/ui/MobileControls.hpp"
#include "game/ui/OptionsGameManager.hpp"

namespace game {

void GameManager::UpdateMobileControls() {
    engine::GameObject* controls = onScreenControls.get();
    if (!controls) return;
    controls->SetActive(GlobalVariables::OnScreenControls);
    // Also runs when the line above has just hidden the controls, so their layout is up to date by
    // the time they are shown again.
    if (MobileControls* set = controls->GetComponent<MobileControls>()) set->UpdateButtonPosScaleOpacity();
}

void GameManager::UpdateMobileOpacity(float pressedOpacity, float unpressedOpacity) {
    engine::GameObject* controls = onScreenControls.get();
    // A missing controls object and one without the component both end as null here, and the call
    // does nothing.
    if (MobileControls* set = controls ? controls->GetComponent<MobileControls>() : nullptr)
        set->UpdateButtonOpacity(pressedOpacity, unpressedOpacity);
}

void GameManager::ShowCursor() {
    CursorHelper::ShowCursor(engine());
}

void GameManager::HideCursor() {
    CursorHelper::HideCursor(engine());
}

PimboMovement* GameManager::GetPlayer(int playerNumber) const {
    PimboMovement* player = players_.Get(playerNumber);
    // An object whose removal is requested can still be reached through its handle, so the
    // component and its object are both asked; either request makes the player count as gone.
    if (!player || player->destroyRequested() || player->gameObject().destroyRequested()) return nullptr;
    return player;
}

bool GameManager::OptionsAllowPause() const {
    const OptionsGameManager* options = gameObject().GetComponent<OptionsGameManager>();
    // Without an options manager on this object the answer is false, so the pause is refused.
    return options && options->CanTogglePause();
}

}  // namespace game
