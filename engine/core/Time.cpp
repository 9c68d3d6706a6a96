#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

void Time::BeginFrame(float realDelta) {
    ++frameCount_;
    // A negative or broken frame time counts as no time at all.
    const float capped = realDelta > 0.0f ? std::min(realDelta, maximumDeltaTime_) : 0.0f;
    unscaledDeltaTime_ = capped;
    unscaledTime_ += capped;
    deltaTime_ = capped * timeScale_;
    time_ += deltaTime_;
}

bool Time::FixedStepDue(int stepsTaken) const {
    if (timeScale_ <= 0.0f || stepsTaken >= maxFixedStepsPerFrame_) return false;
    // A small tolerance keeps a 0.02 s step in a 0.02 s frame from slipping by rounding.
    return fixedTime_ + fixedDeltaTime_ <= time_ + 1e-7;
}

void Time::SetTimeScale(float scale) {
    if (std::isnan(scale)) {
        Log::Warning("Time scale NaN ignored");
        return;
    }
    timeScale_ = std::clamp(scale, 0.0f, 100.0f);
}

void Time::BeginFixedStep() {
    fixedTime_ += fixedDeltaTime_;
    ++fixedStepCount_;
    inFixedStep_ = true;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
}

void Time::ClampFrameToFixedSteps() {
    const double lag = time_ - fixedTime_;
    if (lag >= fixedDeltaTime_) {
        const double remainder = lag - fixedDeltaTime_ * static_cast<int>(lag / fixedDeltaTime_);
        const double newTime = fixedTime_ + remainder;
        deltaTime_ = static_cast<float>(deltaTime_ - (time_ - newTime));
        if (deltaTime_ < 0.0f) deltaTime_ = 0.0f;
        time_ = newTime;
    }
}

}  // namespace engine
