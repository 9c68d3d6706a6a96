/*
 * Passes the on-screen buttons' events on to the player's handlers. Each event method goes through
 * WithPlayer, which asks getPlayer1 for a live player, so an event that arrives without one is
 * dropped and not queued. The same class passes layout and opacity changes down to its child
 * buttons, through a list that GetMyButtons fills on first use.
 */
#include "game/ui/MobileControls.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/ui/MobileControlButton.hpp"

namespace game {

// The handlers are registered under text names, so renaming a method in C++ does not change the
// name it is found by.
void MobileControls::Reflect(engine::TypeBuilder<MobileControls>& t) {
    t.Field("player1", &MobileControls::player1);
    t.Method("onLeftPress", &MobileControls::onLeftPress);
    t.Method("onLeftRelease", &MobileControls::onLeftRelease);
    t.Method("onRightPress", &MobileControls::onRightPress);
    t.Method("onRightRelease", &MobileControls::onRightRelease);
    t.Method("onUpPressed", &MobileControls::onUpPressed);
    t.Method("onUpReleased", &MobileControls::onUpReleased);
    t.Method("onJumpPress", &MobileControls::onJumpPress);
    t.Method("onJumpRelease", &MobileControls::onJumpRelease);
    t.Method("onRunPress", &MobileControls::onRunPress);
    t.Method("onRunRelease", &MobileControls::onRunRelease);
    t.Method("onCrouchPressed", &MobileControls::onCrouchPressed);
    t.Method("onCrouchReleased", &MobileControls::onCrouchReleased);
    t.Method("onUsePressed", &MobileControls::onUsePressed);
    t.Method("onSpinPressed", &MobileControls::onSpinPressed);
    t.Method("onSpinReleased", &MobileControls::onSpinReleased);
    t.Method("onExtraPressed", &MobileControls::onExtraPressed);
}

void MobileControls::Start() {
    // The setting is read once, here; changing it later does not by itself show or hide the
    // controls.
    gameObject().SetActive(GlobalVariables::OnScreenControls);
}

PimboMovement* MobileControls::getPlayer1() {
    PimboMovement* p = player1.get();
    // A handle can still resolve while destruction is requested but not finished, so the component
    // and its object are both tested.
    if (!p || p->destroyRequested() || p->gameObject().destroyRequested()) {
        GameManager* manager = GameManager::Instance();
        p = manager ? manager->GetPlayer(0) : nullptr;
        // A null result is stored too, which makes the next call ask the manager again. After a
        // respawn the new player is picked up this way.
        player1 = engine::HandleOf(p);
    }
    return p;
}

void MobileControls::GetMyButtons() {
    // A filled list is not rebuilt, so buttons added under this object later are not seen. An
    // empty result is searched for again on the next call.
    if (!myButtons.empty()) return;
    for (MobileControlButton* button : gameObject().GetComponentsInChildren<MobileControlButton>(true))
        myButtons.push_back(engine::HandleOf(button));
}

void MobileControls::UpdateButtonPosScaleOpacity() {
    GetMyButtons();
    for (const auto& button : myButtons)
        if (MobileControlButton* b = button.get()) b->UpdatePosScaleOpacity();
}

void MobileControls::UpdateButtonOpacity(float pressedOpacity, float unpressedOpacity) {
    GetMyButtons();
    for (const auto& button : myButtons)
        if (MobileControlButton* b = button.get()) b->UpdateButtonOpacity(pressedOpacity, unpressedOpacity);
}

// Left, right, up and crouch go to handlers made for touch, with Mobile in their names; the other
// actions go to handlers without it.
void MobileControls::onLeftPress() {
    WithPlayer([](PimboMovement& p) { p.onMobileLeftPressed(); });
}
void MobileControls::onLeftRelease() {
    WithPlayer([](PimboMovement& p) { p.onMobileLeftReleased(); });
}
void MobileControls::onRightPress() {
    WithPlayer([](PimboMovement& p) { p.onMobileRightPressed(); });
}
void MobileControls::onRightRelease() {
    WithPlayer([](PimboMovement& p) { p.onMobileRightReleased(); });
}
void MobileControls::onUpPressed() {
    WithPlayer([](PimboMovement& p) {
        // One press does two things: it reports up as held and then triggers use. The release ends
        // only the first, since use has no release here.
        p.onMobileUpPressed();
        p.onUsePressed();
    });
}
void MobileControls::onUpReleased() {
    WithPlayer([](PimboMovement& p) { p.onMobileUpReleased(); });
}
void MobileControls::onJumpPress() {
    WithPlayer([](PimboMovement& p) { p.onJumpPressed(); });
}
void MobileControls::onJumpRelease() {
    WithPlayer([](PimboMovement& p) { p.onJumpReleased(); });
}
void MobileControls::onRunPress() {
    WithPlayer([](PimboMovement& p) { p.onRunPressed(); });
}
void MobileControls::onRunRelease() {
    WithPlayer([](PimboMovement& p) { p.onRunReleased(); });
}
void MobileControls::onCrouchPressed() {
    WithPlayer([](PimboMovement& p) { p.onMobileCrouchPressed(); });
}
void MobileControls::onCrouchReleased() {
    WithPlayer([](PimboMovement& p) { p.onMobileCrouchReleased(); });
}
void MobileControls::onUsePressed() {
    // The up button is the one that uses; this one shoots.
    WithPlayer([](PimboMovement& p) { p.onShootPressed(); });
}
void MobileControls::onSpinPressed() {
    WithPlayer([](PimboMovement& p) { p.onSpinPressed(); });
}
void MobileControls::onSpinReleased() {
    WithPlayer([](PimboMovement& p) { p.onSpinReleased(); });
}
// Has no release counterpart, so the action is reported once for each press.
void MobileControls::onExtraPressed() {
    WithPlayer([](PimboMovement& p) { p.onExtraActionPressed(); });
}

}  // namespace game
