#pragma once

#include "engine/core/Clock.hpp"

namespace engine {

// A clock that moves only when told to (tests).
class ManualClock : public Clock {
  public:
    std::chrono::nanoseconds Monotonic() const override { return monotonic_; }
    std::chrono::system_clock::time_point WallClock() const override { return wall_; }

    // Moves both clocks forward.
    void Advance(std::chrono::nanoseconds delta) {
        monotonic_ += delta;
        wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(delta);
    }
    // Moves the monotonic clock (and the date with it) forward to t; a time in the past changes nothing.
    void AdvanceTo(std::chrono::nanoseconds t) {
        if (t > monotonic_) Advance(t - monotonic_);
    }
    void SetWallClock(std::chrono::system_clock::time_point t) { wall_ = t; }

  private:
    std::chrono::nanoseconds monotonic_{0};
    std::chrono::system_clock::time_point wall_{};
};

}  // namespace engine
