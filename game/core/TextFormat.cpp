/*
 * Turns numbers and time spans into text and reads numbers back, leaving all but the minutes form
 * to engine::Format.
 */
#include "game/core/TextFormat.hpp"

#include "engine/core/Format.hpp"

#include <cstdlib>

namespace game {

std::string TextFormat::Digits(long long value, int minDigits) {
    return engine::Format::Int(value, minDigits);
}

std::string TextFormat::MinutesSecondsHundredths(std::chrono::nanoseconds span) {
    using namespace std::chrono;
    // Counts microseconds without their sign. A span of 83456.75 ms gives 8345 whole hundredths
    // and prints as 1:23.45, cut off rather than rounded.
    const long long ticks = std::llabs(duration_cast<microseconds>(span).count());
    const long long totalCentis = ticks / 10000;
    // Hours are dropped: 61 minutes show as 1.
    const long long minutes = (totalCentis / 6000) % 60;
    const long long seconds = (totalCentis / 100) % 60;
    const long long hundredths = totalCentis % 100;
    return std::to_string(minutes) + ":" + Digits(seconds, 2) + "." + Digits(hundredths, 2);
}

std::string TextFormat::InvariantDouble(double value) {
    return engine::Format::InvariantDouble(value);
}

std::optional<double> TextFormat::ParseInvariantDouble(std::string_view text) {
    return engine::Format::ParseDouble(text);
}

}  // namespace game
