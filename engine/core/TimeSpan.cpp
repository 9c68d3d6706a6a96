/*
 * Converts milliseconds and seconds to ticks and prints a span through a custom format. ToString
 * scans the format once from left to right, taking an escape, a quoted text or a run of one
 * repeated letter at each step.
 */
#include "engine/core/TimeSpan.hpp"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Pads with leading zeros but doesn't cut: 5 at width 2 gives 05, 123 at width 2 stays 123.
std::string Padded(int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

size_t RunLength(std::string_view s, size_t at) {
    size_t n = 1;
    while (at + n < s.size() && s[at + n] == s[at]) ++n;
    return n;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return TimeSpan{static_cast<int64_t>(std::llround(ms * TicksPerMillisecond))};
}

TimeSpan TimeSpan::FromSeconds(double s) {
    return TimeSpan{static_cast<int64_t>(std::llround(s * TicksPerSecond))};
}

std::string TimeSpan::ToString(std::string_view format) const {
    const int64_t t = ticks < 0 ? -ticks : ticks;
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\\' && i + 1 < format.size()) {
            out += format[i + 1];
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"') {
            const size_t close = format.find(c, i + 1);
            // An unclosed quote takes the rest of the format as literal text, and i then lands
            // past the end, which stops the loop.
            const size_t stop = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        const size_t n = RunLength(format, i);
        switch (c) {
            case 'd':
                out += Padded(t / TicksPerDay, n);
                break;
            case 'h':
                // Runs longer than two still print two digits; only days use the full run length
                // as their width.
                out += Padded(t / TicksPerHour % 24, n > 1 ? 2 : 1);
                break;
            case 'm':
                out += Padded(t / TicksPerMinute % 60, n > 1 ? 2 : 1);
                break;
            case 's':
                out += Padded(t / TicksPerSecond % 60, n > 1 ? 2 : 1);
                break;
            case 'f': {
                const size_t digits = n > 7 ? 7 : n;
                int64_t fraction = t % TicksPerSecond;
                // Drops the digits not asked for. With 12345678 ticks and ff, the fraction 2345678
                // is divided by 10 five times, giving 23.
                for (size_t k = digits; k < 7; ++k) fraction /= 10;
                out += Padded(fraction, digits);
                break;
            }
            default:
                out.append(format.substr(i, n));
                break;
        }
        i += n;
    }
    return out;
}

}  // namespace engine
