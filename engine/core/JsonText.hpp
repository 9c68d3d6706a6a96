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

    // A value from a file, short enough for a log line: at most about maxLength characters, never the whole
    // of a long string or a deeply nested value.
    static std::string Excerpt(const nlohmann::json& value, size_t maxLength = 60);
    static std::string Excerpt(const nlohmann::ordered_json& value, size_t maxLength = 60);
    // Text from a file, cut to maxLength characters with "..." when longer.
    static std::string Clip(const std::string& text, size_t maxLength = 60);
    // A JSON number as a finite float; false for anything else (wrong type, infinite, beyond float range).
    static bool ToFloat(const nlohmann::json& value, float& out);
    static bool ToFloat(const nlohmann::ordered_json& value, float& out);
};

}  // namespace engine
