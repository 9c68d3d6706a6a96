#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Real time outside the frame clocks: a monotonic clock for stopwatches and the wall-clock date.
// Tests hand a ManualClock to whatever reads it.
class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic time from an arbitrary start; never goes back.
    virtual std::chrono::nanoseconds Monotonic() const = 0;
    // The wall-clock date and time.
    virtual std::chrono::system_clock::time_point WallClock() const = 0;
    // Milliseconds since 1970-01-01 00:00 UTC.
    int64_t UnixMilliseconds() const;

    // The machine's clocks (std::chrono::steady_clock and system_clock).
    static const Clock& System();
};

}  // namespace engine
