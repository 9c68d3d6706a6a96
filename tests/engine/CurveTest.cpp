/*
 * Checks the values an AnimationCurve gives inside, between and beyond its keys, and the forms in
 * which it reads keys from JSON. Curves are built by the factory functions, from key lists or
 * through FieldCodec, and then sampled with Evaluate. A key lists its time, value, incoming
 * tangent and outgoing tangent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.hpp"

using namespace engine;

struct CurveCase {
    float time;
    float expected;
};

class EaseInOutTable : public ::testing::TestWithParam<CurveCase> {};

// The default ease-in-out curve equals 3t² − 2t³ inside and clamps to its end keys outside.
TEST_P(EaseInOutTable, MatchesSmoothStepAndClamps) {
    const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(c.Evaluate(GetParam().time), GetParam().expected, 1e-6f);
}

// At 0.25 the formula gives 3 × 0.0625 − 2 × 0.015625 = 0.15625. The times -5 and 3 lie outside
// the keys and take the end values.
INSTANTIATE_TEST_SUITE_P(Times, EaseInOutTable,
                         ::testing::Values(CurveCase{-5.0f, 0.0f}, CurveCase{0.0f, 0.0f},
                                           CurveCase{0.25f, 0.15625f}, CurveCase{0.5f, 0.5f},
                                           CurveCase{0.75f, 0.84375f}, CurveCase{1.0f, 1.0f},
                                           CurveCase{3.0f, 1.0f}));

TEST(AnimationCurve, TangentsShapeTheSegmentAndValuesAreNotClamped) {
    // Steep outgoing tangent overshoots past the last key's value inside the range.
    const AnimationCurve c({{0, 0, 0, 4}, {1, 1, 0, 0}});
    const float mid = c.Evaluate(0.5f);
    EXPECT_NEAR(mid, 0.5f + 0.125f * 4.0f, 1e-6f);  // h10(0.5) = 0.125
    // At 0.7 the end value adds 0.784 and the tangent 4 × 0.063 = 0.252, so the curve reaches
    // 1.036 although no key is above 1.
    EXPECT_GT(c.Evaluate(0.7f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
    const AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_NEAR(linear.Evaluate(2.0f), 15.0f, 1e-5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.0f), 10.0f);
    // The duration is the time of the last key, not the distance of 2 between first and last.
    EXPECT_FLOAT_EQ(linear.duration(), 3.0f);
    // An infinite tangent holds the value until the next key.
    const AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1.0f);
    // A curve without keys gives 0 at this time rather than failing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, ReadsKeysFromData) {
    AnimationCurve c;
    LoadContext ctx;
    ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(
        Json::parse(R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 1}]})"), c, ctx));
    ASSERT_EQ(c.length(), 2);
    EXPECT_FLOAT_EQ(c.keys[0].time, 0.0f);  // sorted by time
    // The short form is an array per key: time and value, with the two tangents optional. Time 5
    // is past the last key at 2, so its value 4 holds.
    ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(Json::parse("[[0, 0], [2, 4, 2, 2]]"), c, ctx));
    EXPECT_FLOAT_EQ(c.Evaluate(5.0f), 4.0f);
    // A key without a time makes the whole read fail.
    EXPECT_FALSE(FieldCodec<AnimationCurve>::Read(Json::parse(R"([{"value": 1}])"), c, ctx));
}
