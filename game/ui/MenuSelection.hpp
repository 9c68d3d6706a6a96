#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class RectTransform;
}

namespace game {

// An indicator placed beside the selected menu button; its offset is in pixels of a 1080-pixel-high screen.
// Moves asked for during the first frame happen a frame later, once the layout has been made.
class MenuSelection : public engine::Component {
  public:
    std::vector<engine::Handle<engine::RectTransform>> menuBtn;
    engine::Handle<engine::RectTransform> indicator;
    engine::Vector2 indicatorOffset;
    int lastSelected = -1;
    bool firstFrame = true;

    static void Reflect(engine::TypeBuilder<MenuSelection>& t);
    void LateUpdate() override;

    void ButtonSelected(int index);
    void MoveIndicator(int index);
    void PointerEnter(int) {}
    void PointerExit(int) {}

  private:
    engine::Routine MoveNextFrame(int index);
};

}  // namespace game
