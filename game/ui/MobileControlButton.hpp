#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

// One on-screen button. It watches the touches and mouse button 0 itself, so two fingers on two buttons
// work at once; hold mode or toggle mode; drawn with the current layout's place, size and opacities.
class MobileControlButton : public engine::Component {
  public:
    std::string buttonID;
    bool buttonPressed = false;
    engine::EventList<> onPress;
    engine::EventList<> onRelease;
    bool isTouchingNow = false;
    bool toggleButton = false;
    std::shared_ptr<const engine::Sprite> upSprite;
    std::shared_ptr<const engine::Sprite> downSprite;
    engine::Handle<engine::Image> image;
    bool isRunButton = false;
    bool canPressIfPaused = false;
    float buttonPressedOpacity = 0.0f;
    float buttonUnpressedOpacity = 0.0f;
    engine::Handle<engine::RectTransform> rectTransform;

    static void Reflect(engine::TypeBuilder<MobileControlButton>& t);
    void Start() override;
    void Update() override;

    void UpdatePosScaleOpacity();
    void UpdateButtonOpacity(float pressedOpacity, float unpressedOpacity);
    void TurnOn();
    void TurnOff();
    void UpdateButtonAppearance();

  private:
    void TakeParts();
    bool Touched() const;
    engine::Routine RestoreRunPress();
};

}  // namespace game
