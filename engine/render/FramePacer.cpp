#include "engine/render/FramePacer.hpp"

#include <string>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"

namespace engine {

FramePacer::FramePacer(const Clock& clock, SleepUntil sleepUntil)
    : clock_(clock), sleepUntil_(std::move(sleepUntil)) {}

std::chrono::nanoseconds FramePacer::Period() const {
    return std::chrono::nanoseconds(1'000'000'000LL / rate_);
}

void FramePacer::SetRate(int framesPerSecond) {
    const int rate = framesPerSecond > 0 ? framesPerSecond : 60;
    if (rate == rate_) return;
    rate_ = rate;
    // The driver may pace one rate and not another (a game rate below the display's refresh).
    pacing_ = !driverClaimsVsync_;
    watched_ = 0;
    watchedTotal_ = std::chrono::nanoseconds{0};
}

void FramePacer::SetDriverClaimsVsync(bool vsync) {
    driverClaimsVsync_ = vsync;
    pacing_ = !vsync;
    watched_ = 0;
    watchedTotal_ = std::chrono::nanoseconds{0};
}

void FramePacer::FramePresented() {
    const std::chrono::nanoseconds now = clock_.Monotonic();
    if (!pacing_) {
        Watch(now);
        if (!pacing_) return;
    }
    Wait(now);
}

void FramePacer::Watch(std::chrono::nanoseconds now) {
    if (havePresent_) {
        watchedTotal_ += now - lastPresent_;
        ++watched_;
    }
    // Should the pacer take over with this frame, its first deadline is one period after the last present.
    deadline_ = havePresent_ ? lastPresent_ : now;
    havePresent_ = true;
    lastPresent_ = now;
    if (watched_ < SampleFrames) return;
    const double mean = static_cast<double>(watchedTotal_.count()) / watched_;
    watched_ = 0;
    watchedTotal_ = std::chrono::nanoseconds{0};
    if (mean >= FastShare * static_cast<double>(Period().count())) return;
    pacing_ = true;
    Log::Info("Presents come back after " + Format::Text("{0}", static_cast<float>(mean / 1e6)) +
              " ms although the renderer waits for the refresh; pacing frames to " + std::to_string(rate_) +
              " a second");
}

void FramePacer::Wait(std::chrono::nanoseconds now) {
    const std::chrono::nanoseconds period = Period();
    if (!havePresent_) {
        // The first frame sets the beat.
        havePresent_ = true;
        deadline_ = now;
        return;
    }
    const std::chrono::nanoseconds next = deadline_ + period;
    if (now < next) {
        sleepUntil_(next);
        deadline_ = next;
    } else {
        // A late frame keeps the beat when it is only a little late; a long stall starts a new one
        // instead of rushing frames to catch up.
        deadline_ = now - next > period ? now : next;
    }
}

}  // namespace engine
