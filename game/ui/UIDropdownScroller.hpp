#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace engine {
class ScrollRect;
class Selectable;
}  // namespace engine

namespace game {

// Keeps the selected item of a scroll list in view while it is navigated, on unscaled time; leaves the
// list alone while the pointer is over it.
class UIDropdownScroller : public engine::Component,
                           public engine::PointerEnterHandler,
                           public engine::PointerExitHandler {
  public:
    float scrollSpeed = 10.0f;
    bool mouseOver = false;
    engine::Vector2 m_NextScrollPosition{0.0f, 1.0f};

    static void Reflect(engine::TypeBuilder<UIDropdownScroller>& t);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void ScrollToSelected(bool quick);
    void InputScroll();
    // The normalised height of item i of n: the first at the top (1), the last at the bottom (0); a list of
    // one item stays at the top.
    static float TargetHeight(int index, int count);
    const std::vector<engine::Handle<engine::Selectable>>& items() const { return items_; }

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

  private:
    void FillItems();

    engine::Handle<engine::ScrollRect> scrollRect_;
    std::vector<engine::Handle<engine::Selectable>> items_;
};

}  // namespace game
