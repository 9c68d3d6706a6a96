#pragma once

#include <chrono>
#include <string>

namespace engine {

// Frame times of a run, for the window benchmark: how many frames, their mean and the longest.
class FrameStats {
  public:
    // The run's first frame begins at this monotonic time.
    void Start(std::chrono::nanoseconds now);
    // A frame ended at this monotonic time.
    void FrameEnded(std::chrono::nanoseconds now);
    long long frames() const { return frames_; }
    // Monotonic time from the start to the last frame's end.
    std::chrono::nanoseconds elapsed() const { return last_ - start_; }
    // "frames F mean M ms worst W ms", with three decimals (a headless frame may take microseconds).
    std::string Line() const;

  private:
    long long frames_ = 0;
    std::chrono::nanoseconds start_{0};
    std::chrono::nanoseconds last_{0};
    std::chrono::nanoseconds worst_{0};
};

}  // namespace engine
