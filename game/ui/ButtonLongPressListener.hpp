/*
 * Declares a component whose two pointer handlers and one coroutine share two flags and a start
 * time to recognise a long hold.
 */
#pragma once

#include <chrono>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace engine {
class Button;
}

namespace game {

// Raises onLongPress once when its button is held holdDuration seconds (looked at every 0.1 s).
class ButtonLongPressListener : public engine::Component,
                                public engine::PointerDownHandler,
                                public engine::PointerUpHandler {
  public:
    // Zero or less counts as held at Timer's first look.
    float holdDuration = 0.5f;
    engine::EventList<> onLongPress;
    bool isPointerDown = false;
    // Stays true from the moment the hold is long enough until the pointer is released.
    bool isLongPressed = false;
    // Monotonic time of the latest press, meaningful once a pointer-down has set it.
    std::chrono::nanoseconds pressTime{0};

    static void Reflect(engine::TypeBuilder<ButtonLongPressListener>& t);
    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

  private:
    engine::Routine Timer();
    engine::Handle<engine::Button> button;
};

}  // namespace game
