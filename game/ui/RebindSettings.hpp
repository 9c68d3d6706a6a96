#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The controls menu panel: the on-screen buttons' opacity sliders with a live preview, focus when the
// panel opens and closes, and whether the pause key may toggle while it is up.
class RebindSettings : public engine::Component {
  public:
    engine::Handle<engine::Slider> buttonPressedOpacitySlider;
    engine::Handle<engine::Slider> buttonUnpressedOpacitySlider;
    engine::Handle<engine::Text> buttonPressedOpacityText;
    engine::Handle<engine::Text> buttonUnpressedOpacityText;
    engine::Handle<engine::CanvasGroup> optionsCanvasGroup;
    engine::Handle<engine::Button> firstSelectedButton;
    engine::Handle<engine::Button> ControlsButton;
    engine::EventList<> onMenuEnabled;
    bool updateOpacityImmediately = false;

    static void Reflect(engine::TypeBuilder<RebindSettings>& t);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool CanTogglePause() const { return canTogglePause_; }
    void EnableTogglePause() { canTogglePause_ = true; }
    // After this frame: the key that closed a window (Esc cancelling a rebind) must not also toggle pause.
    void EnableTogglePauseAfterFrame();
    void DisableTogglePause() { canTogglePause_ = false; }
    void UpdateButtonPressedOpacity(float value);
    void UpdateButtonUnpressedOpacity(float value);

  private:
    engine::Routine DelayedSelectFirstButton();
    engine::Routine EnableAtEndOfFrame();
    static float Value(const engine::Handle<engine::Slider>& slider);

    bool canTogglePause_ = true;
};

}  // namespace game
