#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace engine {
class Button;
}

namespace game {

// Raises onDoubleClick when its button is clicked twice within doubleClickDuration. Timed on the engine's
// monotonic clock, so a wall clock set back cannot fire it.
class ButtonDoubleClickListener : public engine::Component, public engine::PointerClickHandler {
  public:
    float doubleClickDuration = 0.4f;
    engine::EventList<> onDoubleClick;
    uint8_t clicks = 0;
    // None before the first click.
    std::optional<std::chrono::nanoseconds> firstClickTime;

    static void Reflect(engine::TypeBuilder<ButtonDoubleClickListener>& t);
    void Awake() override;
    void OnPointerClick(const engine::PointerEventData& data) override;

  private:
    engine::Handle<engine::Button> button;
};

}  // namespace game
