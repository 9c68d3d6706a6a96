/*
 * Yields each frame's time step, either a constant or the measured time since the last call.
 */
#include "engine/app/FrameClock.hpp"

#include <algorithm>

namespace engine {

FrameClock::FrameClock(const Clock& clock, std::optional<float> fixedSeconds)
    : clock_(clock), fixed_(fixedSeconds), last_(clock.Monotonic()) {}

FrameClock FrameClock::ForRun(const Clock& clock, bool windowed, float frameTime, bool frameTimeGiven) {
    if (!windowed || frameTimeGiven) return FrameClock(clock, frameTime);
    return FrameClock(clock, std::nullopt);
}

// A fixed time ignores the maximum. Measured time beyond it is dropped, not carried over: a 2
// second stall with a maximum of 0.1 yields 0.1.
float FrameClock::NextDelta(float maximumSeconds) {
    if (fixed_) return *fixed_;
    const std::chrono::nanoseconds now = clock_.Monotonic();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(seconds, 0.0f, maximumSeconds);
}

}  // namespace engine
