/*
 * Keeps time as a banked total plus the stretch since the last start. Stop moves that stretch into
 * the bank, while Elapsed adds it without changing anything.
 */
#include "game/core/Stopwatch.hpp"

namespace game {
namespace {

std::chrono::nanoseconds SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

Stopwatch::Stopwatch() : clock_(SteadyNow) {}

// An empty function is replaced by the steady clock, since calling it would throw.
Stopwatch::Stopwatch(Clock clock) : clock_(clock ? std::move(clock) : Clock(SteadyNow)) {}

void Stopwatch::Start() {
    if (running_) return;
    running_ = true;
    startedAt_ = clock_();
}

void Stopwatch::Stop() {
    if (!running_) return;
    banked_ += clock_() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    running_ = false;
    banked_ = std::chrono::nanoseconds(0);
}

std::chrono::nanoseconds Stopwatch::Elapsed() const {
    return running_ ? banked_ + (clock_() - startedAt_) : banked_;
}

void Stopwatch::SetClock(Clock clock) {
    // Keep what was measured so far when the clock changes under a running stopwatch.
    const bool wasRunning = running_;
    // Stop banks with the old clock and Start reads the new one, so readings of different clocks
    // are never subtracted.
    Stop();
    clock_ = clock ? std::move(clock) : Clock(SteadyNow);
    if (wasRunning) Start();
}

}  // namespace game
