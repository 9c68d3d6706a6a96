/*
 * Holds the easing curves and the text form of their names. Evaluate maps a time fraction to an
 * eased one, while Name and Parse translate through one shared table. The scene reader builds on
 * Parse for names and also accepts a plain number.
 */
#include "engine/anim/Ease.hpp"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"

namespace engine {

namespace {

// Read uses the size of this table as the limit for numeric values, so a new EaseType needs an
// entry here and a larger array size.
constexpr std::array<std::pair<const char*, EaseType>, 16> Names{{
    {"linear", EaseType::Linear},
    {"easeInQuad", EaseType::EaseInQuad},
    {"easeOutQuad", EaseType::EaseOutQuad},
    {"easeInOutQuad", EaseType::EaseInOutQuad},
    {"easeInCubic", EaseType::EaseInCubic},
    {"easeOutCubic", EaseType::EaseOutCubic},
    {"easeInOutCubic", EaseType::EaseInOutCubic},
    {"easeInSine", EaseType::EaseInSine},
    {"easeOutSine", EaseType::EaseOutSine},
    {"easeInOutSine", EaseType::EaseInOutSine},
    {"easeInExpo", EaseType::EaseInExpo},
    {"easeOutExpo", EaseType::EaseOutExpo},
    {"easeInOutExpo", EaseType::EaseInOutExpo},
    {"easeInBack", EaseType::EaseInBack},
    {"easeOutBack", EaseType::EaseOutBack},
    {"easeInOutBack", EaseType::EaseInOutBack},
}};

bool SameIgnoringCase(const std::string& a, const char* b) {
    // Both strings must end together, so a mere prefix does not match. The casts are needed
    // because tolower is undefined for negative char values.
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && !b[i];
}

// Sets how far the back curves swing past their ends. With this value EaseInBack dips to about
// -0.1 near t = 0.42 before it rises to 1.
constexpr float Back = 1.70158f;

}  // namespace

// The input is not clamped, so callers keep t within 0 to 1. The in-out curves are built from two
// halves that meet at 0.5: for the quadratic one, both formulas give 0.5 at t = 0.5.
float Ease::Evaluate(EaseType type, float t) {
    using std::pow;
    const float pi = Mathf::PI;
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::EaseInQuad:
            return t * t;
        case EaseType::EaseOutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case EaseType::EaseInOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case EaseType::EaseInCubic:
            return t * t * t;
        case EaseType::EaseOutCubic:
            return 1.0f - pow(1.0f - t, 3.0f);
        case EaseType::EaseInOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case EaseType::EaseInSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case EaseType::EaseOutSine:
            return std::sin(t * pi / 2.0f);
        case EaseType::EaseInOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case EaseType::EaseInExpo:
            // The power never reaches zero: at t = 0 it is 2^-10, about 0.001. The exponential
            // curves therefore pin their ends, so a tween starts and finishes exactly on its
            // values.
            return t <= 0.0f ? 0.0f : pow(2.0f, 10.0f * t - 10.0f);
        case EaseType::EaseOutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - pow(2.0f, -10.0f * t);
        case EaseType::EaseInOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case EaseType::EaseInBack:
            return (Back + 1.0f) * t * t * t - Back * t * t;
        case EaseType::EaseOutBack:
            return 1.0f + (Back + 1.0f) * pow(t - 1.0f, 3.0f) + Back * pow(t - 1.0f, 2.0f);
        case EaseType::EaseInOutBack: {
            // Each half covers only half the distance, so the swing is enlarged for this curve.
            const float c = Back * 1.525f;
            return t < 0.5f
                       ? (pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                       : (pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
    }
    // Reached only by a value outside the enum, which then runs linear.
    return t;
}

const char* Ease::Name(EaseType type) {
    for (const auto& [name, value] : Names) {
        if (value == type) return name;
    }
    return "linear";
}

bool Ease::Parse(const std::string& name, EaseType& out) {
    for (const auto& [text, value] : Names) {
        if (SameIgnoringCase(name, text)) {
            out = value;
            return true;
        }
    }
    // The output is written on failure as well, so a caller may ignore the result and still get a
    // usable curve.
    out = EaseType::Linear;
    return false;
}

bool FieldCodec<EaseType>::Read(const Json& j, EaseType& out, const LoadContext& ctx) {
    // A number is the position in the enum, so 3 means EaseInOutQuad. One out of range is refused
    // and leaves the output untouched.
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (v < 0 || v >= static_cast<int>(Names.size())) return false;
        out = static_cast<EaseType>(v);
        return true;
    }
    if (!j.is_string()) return false;
    // An unknown name still counts as read: Parse has already stored linear, and the warning says
    // where the name was found.
    if (!Ease::Parse(j.get<std::string>(), out))
        Log::Warning("Scene data " + ctx.file + ": " + ctx.where + ": unknown ease type '" +
                     j.get<std::string>() + "'; linear is used");
    return true;
}

}  // namespace engine
