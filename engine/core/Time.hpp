#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks. "Now" is the fixed-step clock inside fixed steps and contact dispatch, the frame
// clock everywhere else.
class Time {
  public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float h) { fixedDeltaTime_ = h > 1e-4f ? h : 1e-4f; }
    float timeScale() const { return timeScale_; }
    // Clamped to [0, 100].
    void SetTimeScale(float scale);

    // Scaled seconds since start, monotonic across scene loads.
    float time() const { return static_cast<float>(now()); }
    double timeAsDouble() const { return now(); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    double fixedTimeAsDouble() const { return fixedTime_; }
    // Unscaled seconds since start.
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float realtimeSinceStartup() const { return unscaledTime(); }
    int64_t frameCount() const { return frameCount_; }
    uint64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float v) { maximumDeltaTime_ = v; }
    int maxFixedStepsPerFrame() const { return maxFixedStepsPerFrame_; }
    void SetMaxFixedStepsPerFrame(int n) { maxFixedStepsPerFrame_ = n < 1 ? 1 : n; }

    // --- driven by the engine ---
    // Starts a frame of the given real duration; returns the scaled delta for the frame.
    void BeginFrame(float realDelta);
    // True when another fixed step is due this frame.
    bool FixedStepDue(int stepsTaken) const;
    void BeginFixedStep();
    void EndFixedStep();
    // When the step limit cut the frame short, the frame clock is pulled back so the clocks never drift.
    void ClampFrameToFixedSteps();

  private:
    double now() const { return inFixedStep_ ? fixedTime_ : time_; }

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int maxFixedStepsPerFrame_ = 5;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    int64_t frameCount_ = 0;
    uint64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
