#pragma once

#include "engine/core/Clock.hpp"
#include "engine/core/TimeSpan.hpp"

namespace engine {

// Measures real elapsed time: it keeps counting through time scale 0 and scene loads until stopped.
class Stopwatch {
  public:
    explicit Stopwatch(const Clock& clock = Clock::System()) : clock_(&clock) {}

    void Start();
    void Stop();
    // Stops and goes back to zero.
    void Reset();
    // Back to zero and running.
    void Restart();
    bool IsRunning() const { return running_; }
    TimeSpan Elapsed() const;
    std::chrono::nanoseconds ElapsedDuration() const { return accumulated_ + Running(); }
    int64_t ElapsedMilliseconds() const { return Elapsed().ticks / TimeSpan::TicksPerMillisecond; }
    // A stopwatch made before a test's clock existed can be moved onto it.
    void SetClock(const Clock& clock);

  private:
    std::chrono::nanoseconds Running() const;

    const Clock* clock_;
    std::chrono::nanoseconds accumulated_{0};
    std::chrono::nanoseconds startedAt_{0};
    bool running_ = false;
};

}  // namespace engine
