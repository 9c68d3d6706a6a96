/*
 * Adds up finished runs in accumulated_ and, while running, the clock time since startedAt_ on
 * top.
 */
#include "engine/core/Stopwatch.hpp"

namespace engine {

void Stopwatch::Start() {
    if (running_) return;
    startedAt_ = clock_->Monotonic();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    // Must come before the flag is cleared, since Running gives zero once stopped.
    accumulated_ += Running();
    running_ = false;
}

void Stopwatch::Reset() {
    accumulated_ = std::chrono::nanoseconds{0};
    running_ = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

std::chrono::nanoseconds Stopwatch::Running() const {
    return running_ ? clock_->Monotonic() - startedAt_ : std::chrono::nanoseconds{0};
}

TimeSpan Stopwatch::Elapsed() const {
    return TimeSpan::FromDuration(accumulated_ + Running());
}

void Stopwatch::SetClock(const Clock& clock) {
    const bool wasRunning = running_;
    // Banks the time on the old clock, as readings of two clocks can't be subtracted.
    Stop();
    clock_ = &clock;
    if (wasRunning) Start();
}

}  // namespace engine
