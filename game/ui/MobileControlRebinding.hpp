#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace game {

class DraggableMobileButton;

// The on-screen button layout editor: select a button, drag it, scale it with the slider; closing the
// editor writes every button's place and size into the current layout.
class MobileControlRebinding : public engine::Component {
  public:
    static inline engine::Handle<MobileControlRebinding> instance;

    engine::Handle<DraggableMobileButton> selectedButton;
    engine::Handle<engine::GameObject> instructionsObject;
    engine::Handle<engine::GameObject> scaleSizeObject;
    engine::Handle<engine::Text> scalePercentageText;
    engine::Handle<engine::Slider> scaleSlider;
    engine::EventList<> onResetPressed;
    std::vector<engine::Handle<DraggableMobileButton>> buttons;
    engine::Handle<engine::CanvasGroup> rebindCanvasGroup;

    static void Reflect(engine::TypeBuilder<MobileControlRebinding>& t);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void AddButton(DraggableMobileButton& button);
    void SetSelectedButton(DraggableMobileButton* button);
    void OnScaleSliderChanged(float value);
    void ResetButtons();
    void UpdateScalePercentageText(float value);

  private:
    void ShowNothingSelected();
    void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);
    void SetPercentShown(bool shown);
};

}  // namespace game
