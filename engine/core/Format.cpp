/*
 * Converts numbers to text and back through std::to_chars and std::from_chars, which ignore the
 * locale, and fills numbered placeholders in patterns. Float and Double share General and differ
 * only in the point where the exponent form begins. InvariantDouble and ParseDouble form a pair
 * for stored values: what the first writes, the second reads back. Substitute receives arguments
 * that Format::Text has already turned into strings.
 */
#include "engine/core/Format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// The general form: fixed digits, or "d.dddE+XX" when the exponent is below -4 or reaches the larger of the
// digit count and the type's precision (7 for float, 15 for double).
template <class F>
std::string General(F value, int precision) {
    // NaN and infinity must leave first: their to_chars text has no 'e', which the code below
    // searches for.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same value.
    // This form is used to learn the exponent and the digit count.
    auto sci = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    const std::string scientific(buffer, sci.ptr);
    const size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    int digits = 0;
    for (size_t i = 0; i < e; ++i) digits += scientific[i] >= '0' && scientific[i] <= '9';
    // As floats, 1e7 has one digit and exponent 7, which reaches 7, so it becomes "1E+07";
    // 12345678 has eight digits, so the limit rises to 8 and it stays "12345678".
    if (exponent < -4 || exponent >= std::max(digits, precision)) {
        const int magnitude = std::abs(exponent);
        return scientific.substr(0, e) + "E" + (exponent < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") +
               std::to_string(magnitude);
    }
    auto fixed = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return std::string(buffer, fixed.ptr);
}

// The longest float has 39 digits before the point, which with sign, point and two decimals fits
// the buffer.
std::string TwoDecimals(float v) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof(buffer), v, std::chars_format::fixed, 2);
    return std::string(buffer, r.ptr);
}

}  // namespace

std::string Format::Int(long long value, int digits) {
    // Negated as unsigned, because negating the smallest long long would overflow.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string text = std::to_string(magnitude);
    // The sign is not counted in digits and is added after the padding: 7 with 3 digits gets two
    // zeros and becomes "007".
    if (digits > 0 && text.size() < static_cast<size_t>(digits)) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

std::string Format::Float(float value) {
    return General(value, 7);
}
std::string Format::Double(double value) {
    return General(value, 15);
}

std::string Format::Vector(Vector2 v) {
    return "(" + TwoDecimals(v.x) + ", " + TwoDecimals(v.y) + ")";
}

std::string Format::Vector(Vector3 v) {
    return "(" + TwoDecimals(v.x) + ", " + TwoDecimals(v.y) + ", " + TwoDecimals(v.z) + ")";
}

std::string Format::InvariantDouble(double value) {
    if (!std::isfinite(value)) return "0";
    // Plain digits get long at the extremes: -5e-324 takes 327 characters.
    char buffer[512];
    auto r = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return std::string(buffer, r.ptr);
}

std::optional<double> Format::ParseDouble(std::string_view text) {
    // A value read back from a file may carry its line end.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars does not accept a leading '+', so it is removed here. A lone "+" then leaves
    // nothing and gives no value.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end means trailing text, so "12abc" is refused. The isfinite test is
    // needed because from_chars also reads "inf" and "nan".
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Format::Substitute(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are handled before placeholders, so "{{0}}" gives the literal text "{0}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = pattern.find('}', i);
            size_t index = 0;
            const char* first = pattern.data() + i + 1;
            // Without a closing brace the range is empty, which makes from_chars fail and the '{'
            // be copied as text.
            const char* last = pattern.data() + (close == std::string_view::npos ? i + 1 : close);
            auto [ptr, ec] = std::from_chars(first, last, index);
            // The number must fill the whole space between the braces and name an existing
            // argument. Inserted text goes straight to out and is not searched for placeholders
            // again.
            if (close != std::string_view::npos && ec == std::errc() && ptr == last && index < args.size()) {
                out += args[index];
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace engine
