#pragma once

#include <chrono>
#include <functional>

#include "engine/core/Clock.hpp"

namespace engine {

// Holds the window's frame rate without trusting the driver: a renderer may say it waits for the display's
// refresh and still return from its presents at once. The pacer watches when presents come back; while
// they come back faster than the frame rate it should hold, it sleeps to a deadline one frame after the last.
class FramePacer {
  public:
    // Waits until the clock's monotonic time reaches the deadline.
    using SleepUntil = std::function<void(std::chrono::nanoseconds deadline)>;

    // Frames the driver is watched for before the pacer decides whether it paces.
    static constexpr int SampleFrames = 10;
    // A mean frame shorter than this share of the period is unpaced (a driver that waits for the refresh
    // gives the period itself; SDL's own stand-in for vsync waits whole milliseconds, 16 for 16.7).
    static constexpr double FastShare = 0.98;

    FramePacer(const Clock& clock, SleepUntil sleepUntil);

    // The rate to hold, in frames a second; 0 or less counts as 60. A change starts a new watch.
    void SetRate(int framesPerSecond);
    int rate() const { return rate_; }
    // Whether the renderer says its presents wait for the refresh. Without that, the pacer paces at once.
    void SetDriverClaimsVsync(bool vsync);
    // Right after a present: measures it and, when the pacer paces, waits out the rest of the frame.
    void FramePresented();
    // True once the pacer has found it must wait itself.
    bool pacing() const { return pacing_; }

  private:
    std::chrono::nanoseconds Period() const;
    void Watch(std::chrono::nanoseconds now);
    void Wait(std::chrono::nanoseconds now);

    const Clock& clock_;
    SleepUntil sleepUntil_;
    int rate_ = 60;
    bool driverClaimsVsync_ = false;
    bool pacing_ = true;
    bool havePresent_ = false;
    std::chrono::nanoseconds lastPresent_{0};
    std::chrono::nanoseconds deadline_{0};
    int watched_ = 0;
    std::chrono::nanoseconds watchedTotal_{0};
};

}  // namespace engine
