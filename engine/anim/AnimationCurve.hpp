#pragma once

#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace engine {

// One key of a curve: a value at a time, with the slopes coming in and going out.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyed curve evaluated by Hermite interpolation between keys. Before the first key and after the last
// the value holds at the end keys (the time is clamped; values are not). An infinite tangent makes a step.
class AnimationCurve {
  public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    // Flat at both ends: from (0, 0) to (1, 1) it equals 3t² − 2t³.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    int length() const { return static_cast<int>(keys.size()); }
    // Time of the last key (0 when empty).
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
};

// Data: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]} or a list of keys,
// each an object as above or [time, value, inTangent, outTangent] (tangents optional).
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& out, const LoadContext& ctx);
};

}  // namespace engine
