/*
 * Spreads the child pages evenly over the scroll bar's 0 to 1 range. While button 0 is held, the
 * bar's value is copied to scroll_pos; after release that value stays fixed and picks the page the
 * bar eases towards. The picked page also grows, during the drag as well.
 */
#include "game/ui/Swipe_menu.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Scrollbar.hpp"

namespace game {
namespace {

// Covers a fifth of the remaining distance per call: 1.0 towards 1.2 goes to 1.04, then 1.072.
engine::Vector3 Toward(engine::Vector3 from, float to) {
    return {engine::Mathf::Lerp(from.x, to, 0.2f), engine::Mathf::Lerp(from.y, to, 0.2f), 0.0f};
}

}  // namespace

void Swipe_menu::Reflect(engine::TypeBuilder<Swipe_menu>& t) {
    t.Field("scrollbar", &Swipe_menu::scrollbar);
}

void Swipe_menu::Update() {
    engine::Scrollbar* bar = scrollbar ? scrollbar->GetComponent<engine::Scrollbar>() : nullptr;
    const std::vector<engine::Transform*>& pages = transform().children();
    const int n = static_cast<int>(pages.size());
    if (!bar || n == 0) return;
    // One page has nowhere to snap to but itself.
    const float step = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    pos.assign(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) pos[static_cast<size_t>(i)] = static_cast<float>(i) * step;
    // With 5 pages the step is 0.25, and page index 1 is near from 0.125 to 0.375, both ends
    // excluded, so the ranges of neighbours do not overlap.
    const auto near = [&](int i) {
        const float p = pos[static_cast<size_t>(i)];
        return scroll_pos < p + step / 2 && scroll_pos > p - step / 2;
    };
    if (engine().Module<engine::InputSystem>().GetMouseButton(0)) {
        scroll_pos = bar->value();
    } else {
        for (int i = 0; i < n; ++i)
            if (near(i)) bar->SetValue(engine::Mathf::Lerp(bar->value(), pos[static_cast<size_t>(i)], 0.2f));
    }
    for (int i = 0; i < n; ++i) {
        if (!near(i)) continue;
        engine::Transform& page = *pages[static_cast<size_t>(i)];
        page.SetLocalScale(Toward(page.localScale(), 1.2f));
        for (int j = 0; j < n; ++j)
            if (j != i)
                pages[static_cast<size_t>(j)]->SetLocalScale(
                    Toward(pages[static_cast<size_t>(j)]->localScale(), 0.8f));
    }
}

}  // namespace game
