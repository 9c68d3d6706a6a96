/*
 * Measures how long the pointer stays down and raises onLongPress when the hold is long enough.
 * OnPointerDown stamps the time and starts Timer, which polls the flags that OnPointerUp clears.
 */
#include "game/ui/ButtonLongPressListener.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"

namespace game {

void ButtonLongPressListener::Reflect(engine::TypeBuilder<ButtonLongPressListener>& t) {
    t.Field("holdDuration", &ButtonLongPressListener::holdDuration);
    t.Field("onLongPress", &ButtonLongPressListener::onLongPress);
}

void ButtonLongPressListener::Awake() {
    button = engine::HandleOf(GetComponent<engine::Button>());
    if (!button) engine::Log::Error(ToString() + ": no Button on its object; long presses never fire");
}

void ButtonLongPressListener::OnPointerDown(const engine::PointerEventData&) {
    isPointerDown = true;
    pressTime = engine().clock().Monotonic();
    StartCoroutine(Timer(), "Timer");
}

void ButtonLongPressListener::OnPointerUp(const engine::PointerEventData&) {
    isPointerDown = false;
    isLongPressed = false;
}

engine::Routine ButtonLongPressListener::Timer() {
    while (isPointerDown && !isLongPressed) {
        const double held = std::chrono::duration<double>(engine().clock().Monotonic() - pressTime).count();
        if (held >= holdDuration) {
            // Set before the event and even for a button that is not interactable, so this hold is
            // used up either way.
            isLongPressed = true;
            if (button && button->IsInteractable()) onLongPress.Invoke();
            co_return;
        }
        // The wait only sets how often the clock is read; the hold is not summed from waits, so
        // late wake-ups add no lasting error.
        co_await engine::Wait::Seconds(0.1f);
    }
}

}  // namespace game
