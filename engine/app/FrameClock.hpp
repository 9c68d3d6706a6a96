#pragma once

#include <chrono>
#include <optional>

#include "engine/core/Clock.hpp"

namespace engine {

// The frame time the run loop hands to the engine. A fixed time keeps runs repeatable (headless runs,
// tests, replays, recordings); otherwise each frame gets the wall-clock time since the one before, at
// most the engine's maximum frame time, so the game's clock follows the wall clock at any frame rate.
class FrameClock {
  public:
    // A fixed frame time, or none to measure on the clock.
    FrameClock(const Clock& clock, std::optional<float> fixedSeconds);

    // The fixed time when the run is headless or a frame time was given; measured time otherwise.
    static FrameClock ForRun(const Clock& clock, bool windowed, float frameTime, bool frameTimeGiven);

    // The time of the frame about to run; the first measured frame counts from the clock's making.
    float NextDelta(float maximumSeconds);
    bool fixed() const { return fixed_.has_value(); }

  private:
    const Clock& clock_;
    std::optional<float> fixed_;
    std::chrono::nanoseconds last_;
};

}  // namespace engine
