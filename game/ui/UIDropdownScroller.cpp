/*
 * Eases a scroll list toward the item that is currently selected. The selectable children of the
 * list's content are cached as handles in child order; a selection is looked up in that cache, its
 * index becomes a normalised height, and that height is stored as the goal. Update then covers
 * part of the remaining distance each frame, while with the pointer over the list the goal follows
 * the list instead.
 */
#include "game/ui/UIDropdownScroller.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

void UIDropdownScroller::Reflect(engine::TypeBuilder<UIDropdownScroller>& t) {
    t.Field("scrollSpeed", &UIDropdownScroller::scrollSpeed);
}

void UIDropdownScroller::Awake() {
    scrollRect_ = engine::HandleOf(GetComponent<engine::ScrollRect>());
    if (!scrollRect_)
        engine::Log::Error(ToString() + ": no ScrollRect on its object; the list is not scrolled");
}

void UIDropdownScroller::OnEnable() {
    FillItems();
}

void UIDropdownScroller::Start() {
    // Picks up items added under the content since OnEnable, so the jump that follows can find the
    // selected one.
    FillItems();
    ScrollToSelected(true);
}

void UIDropdownScroller::FillItems() {
    items_.clear();
    const engine::ScrollRect* scroll = scrollRect_.get();
    if (!scroll || !scroll->content) return;
    for (engine::Selectable* s : scroll->content->gameObject().GetComponentsInChildren<engine::Selectable>())
        items_.push_back(engine::HandleOf(s));
}

float UIDropdownScroller::TargetHeight(int index, int count) {
    // A single item would make the divisor zero. With five items, index 1 gives 1 - 1/4 = 0.75.
    if (count <= 1) return 1.0f;
    return 1.0f - static_cast<float>(index) / static_cast<float>(count - 1);
}

void UIDropdownScroller::ScrollToSelected(bool quick) {
    engine::ScrollRect* scroll = scrollRect_.get();
    const engine::EventSystem* events = engine::EventSystem::current(engine());
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    const engine::Selectable* item = selected ? selected->GetComponent<engine::Selectable>() : nullptr;
    if (!scroll || !item) return;
    const auto it =
        std::find_if(items_.begin(), items_.end(), [item](const auto& h) { return h.get() == item; });
    // A selection outside this list leaves the goal as it was.
    if (it == items_.end()) return;
    const float y = TargetHeight(static_cast<int>(it - items_.begin()), static_cast<int>(items_.size()));
    if (quick) {
        scroll->SetNormalizedPosition({0.0f, y});
        // Reading the position back leaves Update no distance to ease after a jump.
        m_NextScrollPosition = scroll->normalizedPosition();
    } else {
        m_NextScrollPosition = {0.0f, y};
    }
}

void UIDropdownScroller::InputScroll() {
    if (items_.empty()) return;
    const engine::InputSystem& input = engine().Module<engine::InputSystem>();
    for (const char* axis : {"Horizontal", "Vertical"}) {
        if (input.GetButtonDown(axis) || input.GetButton(axis)) {
            ScrollToSelected(false);
            return;
        }
    }
}

void UIDropdownScroller::Update() {
    InputScroll();
    engine::ScrollRect* scroll = scrollRect_.get();
    if (!scroll) return;
    if (mouseOver) {
        // Without this the list would spring back to an old goal once the pointer leaves.
        m_NextScrollPosition = scroll->normalizedPosition();
        return;
    }
    // The clamp prevents overshoot: at speed 10 a 0.02 s frame covers 0.2 of the remaining
    // distance, and a frame of 0.1 s or more lands on the goal.
    const float t = engine::Mathf::Clamp01(scrollSpeed * engine().time().unscaledDeltaTime());
    const engine::Vector2 now = scroll->normalizedPosition();
    scroll->SetNormalizedPosition(now + (m_NextScrollPosition - now) * t);
}

void UIDropdownScroller::OnPointerEnter(const engine::PointerEventData&) {
    mouseOver = true;
}

void UIDropdownScroller::OnPointerExit(const engine::PointerEventData&) {
    mouseOver = false;
    ScrollToSelected(false);
}

}  // namespace game
