#pragma once

#include <chrono>
#include <functional>

namespace game {

// Measures real elapsed time between starts and stops; it keeps counting while the game's time scale is 0.
class Stopwatch {
  public:
    using Clock = std::function<std::chrono::nanoseconds()>;

    // The monotonic system clock by default; tests put in a scripted one.
    Stopwatch();
    explicit Stopwatch(Clock clock);

    // Starting a running stopwatch changes nothing; stopping a stopped one neither.
    void Start();
    void Stop();
    // Stopped, at zero.
    void Reset();
    bool IsRunning() const { return running_; }
    std::chrono::nanoseconds Elapsed() const;

    void SetClock(Clock clock);

  private:
    Clock clock_;
    bool running_ = false;
    std::chrono::nanoseconds startedAt_{0};
    std::chrono::nanoseconds banked_{0};
};

}  // namespace game
