#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {

// Number and text formatting that never depends on the user's locale.
struct Format {
    // "Dn": at least n digits, zero-padded; negatives as "-" and the padded digits (-3 with 2 -> "-03").
    static std::string Int(long long value, int digits = 0);
    // The shortest text that reads back as the same value (2 -> "2", 1.5 -> "1.5", 1e-05 -> "1E-05").
    static std::string Float(float value);
    static std::string Double(double value);
    static std::string Bool(bool value) { return value ? "True" : "False"; }
    // "(x, y)" and "(x, y, z)" with two decimals.
    static std::string Vector(Vector2 v);
    static std::string Vector(Vector3 v);
    // A double written for storage: the shortest plain decimal digits that read back as the same value,
    // "." as the point, no grouping, never an exponent; "0" for infinity and NaN (never stored).
    static std::string InvariantDouble(double value);
    // Reads a stored double ("83456.75", "-2", "1e3"); surrounding white space and a leading "+" are allowed.
    // Nothing when the text is not a finite number.
    static std::optional<double> ParseDouble(std::string_view text);

    // One value as "{0}" shows it.
    template <class T>
    static std::string ToText(const T& value) {
        using P = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<P, bool>)
            return Bool(value);
        else if constexpr (std::is_same_v<P, float>)
            return Float(value);
        else if constexpr (std::is_same_v<P, double>)
            return Double(value);
        else if constexpr (std::is_integral_v<P> && std::is_signed_v<P>)
            return Int(static_cast<long long>(value));
        else if constexpr (std::is_integral_v<P>)
            return std::to_string(value);
        else if constexpr (std::is_same_v<P, Vector2> || std::is_same_v<P, Vector3>)
            return Vector(value);
        else
            return std::string(std::string_view(value));
    }

    // Replaces "{0}", "{1}"... by the arguments; "{{" and "}}" give braces. A placeholder without an
    // argument stays as it is.
    template <class... A>
    static std::string Text(std::string_view pattern, const A&... args) {
        return Substitute(pattern, {ToText(args)...});
    }

  private:
    static std::string Substitute(std::string_view pattern, const std::vector<std::string>& args);
};

}  // namespace engine
