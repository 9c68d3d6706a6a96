/*
 * Builds, reads and evaluates keyed curves. Evaluate finds the two keys around a time and blends
 * their values and slopes, which depends on keys being in ascending time order. Reading from JSON
 * sorts them, while the factory functions keep the order given, so their t0 should not be later
 * than t1.
 */
#include "engine/anim/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Using the line's slope as both tangents makes the cubic a straight line: (0, 0) to (2, 4)
    // gives slope 2. Equal times give slope 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave a time strictly inside the curve, so a later key and one before it
    // both exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Holds the earlier value until the next key, since an infinite slope would spoil the sum
    // below.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time, so dt scales them to the 0 to 1 range of s. With flat keys (0,
    // 0) and (1, 1), time 0.25 gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

namespace {

bool ReadKey(const Json& j, Keyframe& k) {
    if (j.is_array()) {
        if (j.size() < 2 || j.size() > 4) return false;
        for (const auto& v : j)
            if (!v.is_number()) return false;
        k.time = j[0].get<float>();
        k.value = j[1].get<float>();
        k.inTangent = j.size() > 2 ? j[2].get<float>() : 0.0f;
        // In the list form a missing out slope copies the in slope, so [1, 2, 3] has 3 on both
        // sides; the object form uses 0.
        k.outTangent = j.size() > 3 ? j[3].get<float>() : k.inTangent;
        return true;
    }
    if (!j.is_object() || !j.contains("time") || !j.contains("value")) return false;
    auto num = [&](const char* name, float fallback) {
        auto it = j.find(name);
        return it != j.end() && it->is_number() ? it->get<float>() : fallback;
    };
    if (!j["time"].is_number() || !j["value"].is_number()) return false;
    k.time = j["time"].get<float>();
    k.value = j["value"].get<float>();
    k.inTangent = num("inTangent", 0.0f);
    k.outTangent = num("outTangent", 0.0f);
    return true;
}

}  // namespace

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, const LoadContext&) {
    const Json* list = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) return false;
        list = &*it;
    }
    if (!list->is_array()) return false;
    // Collected apart from the result, so a bad key leaves out untouched.
    std::vector<Keyframe> keys;
    for (const auto& item : *list) {
        Keyframe k;
        if (!ReadKey(item, k)) return false;
        keys.push_back(k);
    }
    // Keys with equal times keep their order, which allows a jump: at that time Evaluate starts
    // from the last of them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    out.keys = std::move(keys);
    return true;
}

}  // namespace engine
