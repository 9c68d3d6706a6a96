#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// JSON helpers for stored formats: floats in the shortest text that reads back as the same float,
// and parsing that never throws into game code.
struct JsonText {
    // A double holding exactly the shortest decimal form of f (0.38f -> 0.38, 1.0f -> 1.0).
    static double FloatValue(float f);
    // nullopt when the text is not JSON.
    static std::optional<nlohmann::ordered_json> Parse(const std::string& text);
};

}  // namespace engine
