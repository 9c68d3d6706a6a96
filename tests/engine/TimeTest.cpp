/*
 * Drives the engine with frame lengths chosen by the test and compares what the clocks say with
 * worked numbers. A probe component counts its fixed and per-frame hooks and keeps the time values
 * it read inside them, which lets the tests tell scaled, fixed and unscaled time apart. The
 * stopwatch and wall clock tests use a clock moved by hand, so their expected values are exact.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ManualClock.hpp"
#include "engine/core/Stopwatch.hpp"

using enginetest::TestWorld;

namespace {

// Counts steps and remembers what the clocks said inside them.
class Clocks : public engine::Component {
  public:
    int fixedSteps = 0;
    int updates = 0;
    // No test expects a negative reading, so -1 shows that a hook never ran.
    float lastFixedNow = -1.0f;
    float lastFixedDelta = -1.0f;
    float lastUpdateDelta = -1.0f;
    void FixedUpdate() override {
        ++fixedSteps;
        lastFixedNow = engine().time().time();
        // Inside a fixed step this is the step length, 0.02, whatever the frame length is.
        lastFixedDelta = engine().time().deltaTime();
    }
    void Update() override {
        ++updates;
        lastUpdateDelta = engine().time().deltaTime();
    }
};

struct TimeWorld : TestWorld {
    // The base class is built first, so the engine already exists when this body uses it.
    TimeWorld() : TestWorld("time") { clocks = engine.CreateGameObject("Clock").AddComponent<Clocks>(); }
    Clocks* clocks;
};

TEST(Time, TimeScaleZeroStopsFixedStepsButNotPerFrameHooks) {
    TimeWorld w;
    w.engine.time().SetTimeScale(0.0f);
    w.engine.RunFrames(10, 0.02f);
    // No scaled time builds up, so no fixed step ever falls due, while Update still runs once a
    // frame with a delta of 0.
    EXPECT_EQ(w.clocks->fixedSteps, 0);
    EXPECT_EQ(w.clocks->updates, 10);
    EXPECT_EQ(w.clocks->lastUpdateDelta, 0.0f);
    EXPECT_EQ(w.engine.time().time(), 0.0f);
    EXPECT_NEAR(w.engine.time().unscaledTime(), 0.2f, 1e-5f);
}

TEST(Time, FixedStepsFollowTheScaledClock) {
    TimeWorld w;
    w.engine.RunFrames(6, 1.0f / 60.0f);  // 0.1 s: five steps of 0.02 s
    EXPECT_EQ(w.clocks->fixedSteps, 5);
    EXPECT_FLOAT_EQ(w.clocks->lastFixedDelta, 0.02f);
    EXPECT_NEAR(w.clocks->lastFixedNow, 0.1f, 1e-5f);
}

TEST(Time, FrameTimeIsCappedAndCatchUpIsLimited) {
    TimeWorld w;
    w.engine.Frame(2.0f);
    // Capped at 1/3 s, more than five steps: the frame is cut back to what the steps covered plus the
    // remainder below one step (1/3 - 0.32), so the two clocks never drift apart.
    EXPECT_EQ(w.clocks->fixedSteps, 5);
    EXPECT_NEAR(w.engine.time().unscaledDeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(w.engine.time().fixedTimeAsDouble(), 0.1, 1e-6);
    EXPECT_NEAR(w.engine.time().timeAsDouble(), 0.1 + (1.0 / 3.0 - 0.32), 1e-6);
    EXPECT_NEAR(w.engine.time().deltaTime(), 0.1f + (1.0f / 3.0f - 0.32f), 1e-6f);
    w.engine.Frame(0.02f);
    // The remainder of about 0.0133 s carries over: with 0.02 s more it makes 0.0333 s, enough for
    // one step and not two.
    EXPECT_EQ(w.clocks->fixedSteps, 6);
}

TEST(Time, BrokenFrameTimesCountAsNoTime) {
    TimeWorld w;
    engine::LogCapture log;
    w.engine.Frame(-1.0f);
    // NaN compares false with everything, so a plain test for negative values would let it
    // through, and it would then spoil each later sum of the clock.
    w.engine.Frame(std::numeric_limits<float>::quiet_NaN());
    w.engine.time().SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(w.engine.time().timeAsDouble(), 0.0);
    EXPECT_EQ(w.engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Time scale NaN ignored"));
    // Both broken frames still count as frames, though they add no time.
    EXPECT_EQ(w.engine.time().frameCount(), 2);
}

TEST(Stopwatch, CountsRealTimeWhileRunningOnly) {
    engine::ManualClock clock;
    engine::Stopwatch watch(clock);
    using std::chrono::milliseconds;
    clock.Advance(milliseconds(500));
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Start();
    clock.Advance(milliseconds(1500));
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1500);
    watch.Stop();
    clock.Advance(milliseconds(1000));
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1500);
    // Start after Stop resumes from the time already counted; it does not begin again at zero.
    watch.Start();
    clock.Advance(std::chrono::microseconds(2500));
    // A tick is 100 ns: 1500 ms give 15,000,000 ticks and 2.5 ms give 25,000 more.
    EXPECT_EQ(watch.Elapsed().ticks, 15025000);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Restart();
    clock.Advance(milliseconds(7));
    EXPECT_EQ(watch.ElapsedMilliseconds(), 7);
}

TEST(Stopwatch, KeepsCountingThroughTimeScaleZeroAndSceneLoads) {
    TestWorld w;
    engine::ManualClock clock;
    engine::Stopwatch watch(clock);
    w.WriteScene("A", R"({"objects": []})");
    ASSERT_TRUE(w.engine.LoadSceneNow("A"));
    watch.Start();
    w.engine.time().SetTimeScale(0.0f);
    for (int i = 0; i < 3; ++i) {
        clock.Advance(std::chrono::milliseconds(20));
        w.engine.Frame(0.02f);
    }
    w.engine.LoadScene("A");
    clock.Advance(std::chrono::milliseconds(20));
    w.engine.Frame(0.02f);
    // Four advances of 20 ms: three at time scale zero and one around the scene load.
    EXPECT_EQ(watch.ElapsedMilliseconds(), 80);
}

TEST(Clock, UnixMillisecondsFollowTheWallClock) {
    // Declared before the world, so it is destroyed after the engine it is handed to.
    engine::ManualClock clock;
    clock.SetWallClock(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123)));
    EXPECT_EQ(clock.UnixMilliseconds(), 1700000000123);
    TestWorld w;
    w.engine.SetClock(clock);
    EXPECT_EQ(w.engine.clock().UnixMilliseconds(), 1700000000123);
}

}  // namespace
