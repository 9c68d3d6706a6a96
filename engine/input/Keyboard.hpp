#pragma once

#include <SDL_scancode.h>

#include <array>
#include <cstdint>

namespace engine {

// Key states by physical key (SDL scancode). "This frame" means during the current input update.
class Keyboard {
  public:
    bool IsDown(int scancode) const { return Valid(scancode) && down_[scancode]; }
    bool WasPressedThisFrame(int scancode) const {
        return Valid(scancode) && pressedAt_[scancode] == update_;
    }
    bool WasReleasedThisFrame(int scancode) const {
        return Valid(scancode) && releasedAt_[scancode] == update_;
    }

    // --- driven by InputDevices ---
    void BeginUpdate(uint64_t update) { update_ = update; }
    // True when the state changed.
    bool Set(int scancode, bool down);

  private:
    static bool Valid(int scancode) { return scancode > 0 && scancode < SDL_NUM_SCANCODES; }

    std::array<bool, SDL_NUM_SCANCODES> down_{};
    std::array<uint64_t, SDL_NUM_SCANCODES> pressedAt_{};
    std::array<uint64_t, SDL_NUM_SCANCODES> releasedAt_{};
    uint64_t update_ = 0;
};

}  // namespace engine
