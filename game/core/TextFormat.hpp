#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Locale-independent number and time texts for the heads-up display, the win screen and stored values.
struct TextFormat {
    // Zero-padded to at least minDigits digits; a negative value is "-" before the padded digits (-3, 2 ->
    // "-03").
    static std::string Digits(long long value, int minDigits);
    // "m:ss.ff": minutes of the hour without leading zeros, two-digit seconds, truncated hundredths.
    // Whole hours are not shown.
    static std::string MinutesSecondsHundredths(std::chrono::nanoseconds span);
    // Stored doubles, written and read as the engine's Format does (InvariantDouble, ParseDouble).
    static std::string InvariantDouble(double value);
    static std::optional<double> ParseInvariantDouble(std::string_view text);
};

}  // namespace game
