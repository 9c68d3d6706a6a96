#pragma once

#include <string>
#include <utility>

#include "engine/core/FieldCodec.hpp"

namespace engine {

// The easing kinds of the tweening library. Scenes name them ("easeOutQuad"); names match without regard
// to case, and an unknown name is reported and runs linear.
enum class EaseType {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
};

class Ease {
  public:
    // The eased fraction for a time fraction t in [0, 1]; back easings leave [0, 1] on the way.
    static float Evaluate(EaseType type, float t);
    static const char* Name(EaseType type);
    // True when the name is known; otherwise the result is Linear.
    static bool Parse(const std::string& name, EaseType& out);
};

template <>
struct FieldCodec<EaseType> {
    static bool Read(const Json& j, EaseType& out, const LoadContext& ctx);
};

}  // namespace engine
