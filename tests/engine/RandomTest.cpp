/*
 * Checks how random draws become ranges, first with a scripted source that makes exact results
 * possible, then with two equally seeded generators that must agree over many draws.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Random.hpp"

namespace {

// Hands out the draws a test asks for.
class ScriptedSource : public engine::RandomSource {
  public:
    explicit ScriptedSource(std::deque<float> draws) : draws_(std::move(draws)) {}
    // A test must script at least as many draws as it takes, since an empty queue has no front.
    float Value01() override {
        const float v = draws_.front();
        draws_.pop_front();
        return v;
    }
    int Int(int minInclusive, int) override { return minInclusive; }

  private:
    std::deque<float> draws_;
};

TEST(Random, FloatRangesIncludeBothEnds) {
    engine::Random random;
    random.SetSource(std::make_unique<ScriptedSource>(std::deque<float>{0.0f, 1.0f, 0.5f, 1.0f}));
    EXPECT_EQ(random.Range(-0.5f, 0.5f), -0.5f);
    EXPECT_EQ(random.Range(-0.5f, 0.5f), 0.5f);
    // A draw of 0.5 lands midway, at 1.5; value() below passes its draw on unchanged.
    EXPECT_EQ(random.Range(1.0f, 2.0f), 1.5f);
    EXPECT_EQ(random.value(), 1.0f);
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    engine::Random a(42);
    engine::Random b(42);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const float x = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(x, b.Range(-1.0f, 1.0f));
        EXPECT_GE(x, -1.0f);
        EXPECT_LE(x, 1.0f);
        const int n = a.Range(0, 3);
        // The second generator has to draw too, or the two would fall out of step.
        b.Range(0, 3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
        sawLow = sawLow || n == 0;
        sawHigh = sawHigh || n == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.Range(5, 5), 5);  // an empty integer range gives its start
}

}  // namespace
