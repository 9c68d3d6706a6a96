/*
 * Counts pointer clicks and raises onDoubleClick when the second comes soon enough after the
 * first. The button found in Awake is asked whether it is interactable once a pair is complete.
 */
#include "game/ui/ButtonDoubleClickListener.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"

namespace game {

void ButtonDoubleClickListener::Reflect(engine::TypeBuilder<ButtonDoubleClickListener>& t) {
    t.Field("doubleClickDuration", &ButtonDoubleClickListener::doubleClickDuration);
    t.Field("onDoubleClick", &ButtonDoubleClickListener::onDoubleClick);
}

void ButtonDoubleClickListener::Awake() {
    button = engine::HandleOf(GetComponent<engine::Button>());
    if (!button) engine::Log::Error(ToString() + ": no Button on its object; double clicks never fire");
}

void ButtonDoubleClickListener::OnPointerClick(const engine::PointerEventData&) {
    const std::chrono::nanoseconds now = engine().clock().Monotonic();
    const bool soon =
        firstClickTime && std::chrono::duration<double>(now - *firstClickTime).count() <= doubleClickDuration;
    // With 0.4 s allowed, clicks at 0 and 0.3 s count to 2; at 0 and 0.5 s the later one becomes a
    // new first click.
    clicks = soon ? static_cast<uint8_t>(clicks + 1) : uint8_t{1};
    if (clicks == 1) firstClickTime = now;
    if (clicks < 2) return;
    if (soon && button && button->IsInteractable()) {
        engine::Log::Info("activated");
        onDoubleClick.Invoke();
    }
    // Cleared even if nothing was raised, so a quick third click starts a new pair.
    clicks = 0;
}

}  // namespace game
