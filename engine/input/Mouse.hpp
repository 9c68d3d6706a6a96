#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Vector2.hpp"

namespace engine {

// Pointer position (screen pixels, origin at the lower left), buttons (0 left, 1 right, 2 middle,
// 3 back, 4 forward) and the scroll of the current input update.
class Mouse {
  public:
    static constexpr int kButtonCount = 5;

    Vector2 position() const { return position_; }
    Vector2 scroll() const { return scroll_; }
    bool IsButtonDown(int button) const { return Valid(button) && down_[button]; }
    bool WasButtonPressedThisFrame(int button) const {
        return Valid(button) && pressedAt_[button] == update_;
    }
    bool WasButtonReleasedThisFrame(int button) const {
        return Valid(button) && releasedAt_[button] == update_;
    }

    // --- driven by InputDevices; each returns true when the state changed ---
    void BeginUpdate(uint64_t update) { update_ = update; }
    bool SetPosition(Vector2 position);
    bool SetButton(int button, bool down);
    bool AddScroll(Vector2 delta);
    // The scroll lasts one update.
    bool ClearScroll();

  private:
    static bool Valid(int button) { return button >= 0 && button < kButtonCount; }

    Vector2 position_;
    Vector2 scroll_;
    std::array<bool, kButtonCount> down_{};
    std::array<uint64_t, kButtonCount> pressedAt_{};
    std::array<uint64_t, kButtonCount> releasedAt_{};
    uint64_t update_ = 0;
};

}  // namespace engine
