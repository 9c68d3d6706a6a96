/*
 * Turns floats and JSON values into forms fit for files and log lines, reporting bad input through
 * return values. The public overloads for the two JSON types forward to shared templates, and
 * Excerpt builds its text under a length budget before Clip makes the final cut.
 */
#include "engine/core/JsonText.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

// Widening 0.38f directly gives about 0.3799999952. Printing the shortest digits that identify the
// float and reading them back as a double gives 0.38.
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

namespace {

// Depth first, stopping once the budget is spent, so the depth reached is bounded by maxLength.
template <class J>
void AppendExcerpt(const J& value, std::string& out, size_t maxLength) {
    // Stops only once the text is past the limit, so the final Clip sees it as too long and adds
    // the dots. With maxLength 5, [10, 20, 30] grows to "[10, 20" and is cut to "[10, ...".
    if (out.size() > maxLength) return;
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() > maxLength) return;
            if (!first) out += ", ";
            first = false;
            if (!array) out += JsonText::Clip(nlohmann::json(it.key()).dump(), maxLength) + ": ";
            AppendExcerpt(it.value(), out, maxLength);
        }
        out += array ? ']' : '}';
        return;
    }
    // Invalid UTF-8 is replaced here; the default handler would throw.
    out += JsonText::Clip(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), maxLength);
}

template <class J>
std::string ExcerptOf(const J& value, size_t maxLength) {
    std::string out;
    AppendExcerpt(value, out, maxLength);
    return JsonText::Clip(out, maxLength);
}

template <class J>
bool ToFloatOf(const J& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.template get<double>();
    // Checked before narrowing, because converting a double beyond float range is undefined. On
    // failure out keeps its old value.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

std::string JsonText::Excerpt(const nlohmann::json& value, size_t maxLength) {
    return ExcerptOf(value, maxLength);
}

std::string JsonText::Excerpt(const nlohmann::ordered_json& value, size_t maxLength) {
    return ExcerptOf(value, maxLength);
}

std::string JsonText::Clip(const std::string& text, size_t maxLength) {
    if (text.size() <= maxLength) return text;
    // The dots come on top of the limit, so a cut at 60 returns 63 bytes.
    return text.substr(0, maxLength) + "...";
}

bool JsonText::ToFloat(const nlohmann::json& value, float& out) {
    return ToFloatOf(value, out);
}

bool JsonText::ToFloat(const nlohmann::ordered_json& value, float& out) {
    return ToFloatOf(value, out);
}

}  // namespace engine
