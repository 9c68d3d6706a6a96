#include "game/core/TextFormat.hpp"

#include "engine/core/Format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game {

std::string TextFormat::Digits(long long value, int minDigits) {
    return engine::Format::Int(value, minDigits);
}

std::string TextFormat::MinutesSecondsHundredths(std::chrono::nanoseconds span) {
    using namespace std::chrono;
    const long long ticks = std::llabs(duration_cast<microseconds>(span).count());
    const long long totalCentis = ticks / 10000;
    const long long minutes = (totalCentis / 6000) % 60;
    const long long seconds = (totalCentis / 100) % 60;
    const long long hundredths = totalCentis % 100;
    return std::to_string(minutes) + ":" + Digits(seconds, 2) + "." + Digits(hundredths, 2);
}

std::string TextFormat::InvariantDouble(double value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::optional<double> TextFormat::ParseInvariantDouble(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace game
