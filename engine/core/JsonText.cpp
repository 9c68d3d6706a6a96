#include "engine/core/JsonText.hpp"

#include <charconv>

namespace engine {

double JsonText::FloatValue(float f) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), f);
    if (ec != std::errc()) return static_cast<double>(f);
    double d = 0.0;
    std::from_chars(buffer, end, d);
    return d;
}

std::optional<nlohmann::ordered_json> JsonText::Parse(const std::string& text) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace engine
