/*
 * Gathers frame times from successive end stamps: Start sets the reference, each FrameEnded
 * measures from the previous stamp, and Line formats the result.
 */
#include "engine/app/FrameStats.hpp"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// to_chars ignores the locale, so the decimal separator is a point everywhere.
std::string Milliseconds(double ms) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, ms, std::chars_format::fixed, 3);
    return std::string(buffer, r.ptr);
}

}  // namespace

void FrameStats::Start(std::chrono::nanoseconds now) {
    start_ = last_ = now;
    frames_ = 0;
    worst_ = std::chrono::nanoseconds{0};
}

void FrameStats::FrameEnded(std::chrono::nanoseconds now) {
    worst_ = std::max(worst_, now - last_);
    last_ = now;
    ++frames_;
}

std::string FrameStats::Line() const {
    const double total = std::chrono::duration<double, std::milli>(elapsed()).count();
    // Frames ending 10 and 30 ms after the start give mean 15 and worst 20; no frames give 0.
    const double mean = frames_ > 0 ? total / static_cast<double>(frames_) : 0.0;
    const double worst = std::chrono::duration<double, std::milli>(worst_).count();
    return "frames " + std::to_string(frames_) + " mean " + Milliseconds(mean) + " ms worst " +
           Milliseconds(worst) + " ms";
}

}  // namespace engine
