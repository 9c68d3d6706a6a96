#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class MobileControlButton;
class PimboMovement;

// The on-screen control set: turns its buttons' press and release lists into player 0's touch handlers.
class MobileControls : public engine::Component {
  public:
    engine::Handle<PimboMovement> player1;
    std::vector<engine::Handle<MobileControlButton>> myButtons;

    static void Reflect(engine::TypeBuilder<MobileControls>& t);
    void Start() override;

    // None while there is no live player (during a death): the handlers then do nothing.
    PimboMovement* getPlayer1();
    void GetMyButtons();
    void UpdateButtonPosScaleOpacity();
    void UpdateButtonOpacity(float pressedOpacity, float unpressedOpacity);

    void onLeftPress();
    void onLeftRelease();
    void onRightPress();
    void onRightRelease();
    void onUpPressed();
    void onUpReleased();
    void onJumpPress();
    void onJumpRelease();
    void onRunPress();
    void onRunRelease();
    void onCrouchPressed();
    void onCrouchReleased();
    void onUsePressed();
    void onSpinPressed();
    void onSpinReleased();
    void onExtraPressed();

  private:
    template <class F>
    void WithPlayer(F f) {
        if (PimboMovement* p = getPlayer1()) f(*p);
    }
};

}  // namespace game
