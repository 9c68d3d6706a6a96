#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in ticks of 100 ns, with the components and the custom text format a game clock
// display needs ("m\:ss\.ff").
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }
    // Nearest tick.
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromDuration(std::chrono::nanoseconds d) { return TimeSpan{d.count() / 100}; }

    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    // Components, each with the sign of the whole span.
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    // Custom format: d.. (days), h/hh, m/mm, s/ss, f.. (fractions of a second, truncated, up to 7 digits);
    // "\x" or 'text' for literal text. Components print without sign. Other characters print as they are.
    std::string ToString(std::string_view format) const;

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan{ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan{ticks - o.ticks}; }
    constexpr TimeSpan operator-() const { return TimeSpan{-ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

}  // namespace engine
