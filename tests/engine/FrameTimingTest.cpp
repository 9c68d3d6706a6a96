#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "EngineTestSupport.hpp"
#include "engine/app/FrameClock.hpp"
#include "engine/app/FrameStats.hpp"
#include "engine/core/CommandLine.hpp"
#include "engine/core/ManualClock.hpp"
#include "engine/render/FramePacer.hpp"

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

namespace {

struct FrameTimeCase {
    const char* name;
    bool windowed;
    bool frameTimeGiven;
    float frameTime;
    // Wall-clock time between frames, and what each frame must be handed.
    std::vector<milliseconds> walls;
    std::vector<float> expected;
};

class FrameTimeRule : public testing::TestWithParam<FrameTimeCase> {};

TEST_P(FrameTimeRule, HandsTheEngineTheRightTime) {
    const FrameTimeCase& c = GetParam();
    engine::ManualClock clock;
    engine::FrameClock frameClock =
        engine::FrameClock::ForRun(clock, c.windowed, c.frameTime, c.frameTimeGiven);
    ASSERT_EQ(c.walls.size(), c.expected.size());
    for (size_t i = 0; i < c.walls.size(); ++i) {
        clock.Advance(c.walls[i]);
        EXPECT_NEAR(frameClock.NextDelta(1.0f / 3.0f), c.expected[i], 1e-6f) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FrameTimeRule,
    testing::Values(
        // A window measures each frame; a stall counts as the engine's maximum frame time at most.
        FrameTimeCase{"WindowMeasures",
                      true,
                      false,
                      1.0f / 60.0f,
                      {milliseconds(10), milliseconds(25), milliseconds(2000), milliseconds(0)},
                      {0.010f, 0.025f, 1.0f / 3.0f, 0.0f}},
        FrameTimeCase{"HeadlessIsFixed",
                      false,
                      false,
                      1.0f / 60.0f,
                      {milliseconds(1), milliseconds(500)},
                      {1.0f / 60.0f, 1.0f / 60.0f}},
        FrameTimeCase{"HeadlessKeepsAGivenTime", false, true, 0.02f, {milliseconds(3)}, {0.02f}},
        FrameTimeCase{"WindowKeepsAGivenTime",
                      true,
                      true,
                      0.05f,
                      {milliseconds(3), milliseconds(900)},
                      {0.05f, 0.05f}}),
    [](const testing::TestParamInfo<FrameTimeCase>& info) { return std::string(info.param.name); });

TEST(FrameTimeRule, TheGameClockFollowsTheWallClockAtAnyFrameRate) {
    enginetest::TestWorld w;
    engine::ManualClock clock;
    engine::FrameClock frameClock = engine::FrameClock::ForRun(clock, true, 1.0f / 60.0f, false);
    // Uneven frames: a fast burst, then slow ones, 6 s in all.
    nanoseconds wall{0};
    for (int i = 0; i < 600; ++i) {
        const nanoseconds step = i < 300 ? microseconds(1000) : microseconds(19000);
        clock.Advance(step);
        wall += step;
        w.engine.Frame(frameClock.NextDelta(w.engine.time().maximumDeltaTime()));
    }
    EXPECT_NEAR(w.engine.time().unscaledTimeAsDouble(), std::chrono::duration<double>(wall).count(), 1e-3);
    EXPECT_NEAR(w.engine.time().timeAsDouble(), 6.0, 1e-3);
}

// A display that the pacer watches: each frame's work and present advance the fake clock, and the
// pacer's sleeps move it to their deadline.
struct FakeDisplay {
    engine::ManualClock clock;
    std::vector<nanoseconds> sleeps;
    engine::FramePacer pacer{clock, [this](nanoseconds deadline) {
                                 sleeps.push_back(deadline - clock.Monotonic());
                                 clock.AdvanceTo(deadline);
                             }};
    std::vector<nanoseconds> presentsAt;

    // Runs frames whose work and present take `present`; returns the time from the first to the last end.
    void Frames(int count, nanoseconds present) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(present);
            pacer.FramePresented();
            presentsAt.push_back(clock.Monotonic());
        }
    }
    double MeanFrameMs(size_t from) const {
        const nanoseconds span = presentsAt.back() - presentsAt[from];
        return std::chrono::duration<double, std::milli>(span).count() /
               static_cast<double>(presentsAt.size() - 1 - from);
    }
};

struct PacingCase {
    const char* name;
    bool claimsVsync;
    int rate;
    nanoseconds present;
    bool paces;
    double frameMs;
};

class PacingDecision : public testing::TestWithParam<PacingCase> {};

TEST_P(PacingDecision, PacesOnlyWhenPresentsComeBackEarly) {
    const PacingCase& c = GetParam();
    FakeDisplay d;
    d.pacer.SetDriverClaimsVsync(c.claimsVsync);
    d.pacer.SetRate(c.rate);
    d.Frames(120, c.present);
    EXPECT_EQ(d.pacer.pacing(), c.paces);
    // Frames slower than the rate are never held back.
    const bool slow = c.present >= nanoseconds(1'000'000'000) / (c.rate > 0 ? c.rate : 60);
    EXPECT_EQ(!d.sleeps.empty(), c.paces && !slow);
    // Once decided, frames come at the rate (measured over the last 60).
    EXPECT_NEAR(d.MeanFrameMs(59), c.frameMs, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, PacingDecision,
    testing::Values(
        // The driver really waits for a 60 Hz refresh: nothing to add.
        PacingCase{"VsyncThatWaits", true, 60, nanoseconds(16'666'667), false, 16.667},
        // It claims vsync but its presents return at once: pace to the refresh.
        PacingCase{"VsyncThatDoesNot", true, 60, milliseconds(1), true, 16.667},
        // SDL's stand-in for vsync waits 16 whole milliseconds: 62.5 a second, so pace.
        PacingCase{"WholeMillisecondStandIn", true, 60, milliseconds(16), true, 16.667},
        // No vsync at all (software drawing).
        PacingCase{"NoVsync", false, 60, milliseconds(3), true, 16.667},
        // An unknown refresh rate counts as 60.
        PacingCase{"UnknownRate", false, 0, milliseconds(3), true, 16.667},
        // A game rate below the refresh the driver waits for.
        PacingCase{"GameRateBelowRefresh", true, 30, nanoseconds(16'666'667), true, 33.333},
        PacingCase{"SlowFrames", false, 60, milliseconds(25), true, 25.0}),
    [](const testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

TEST(PacingDecision, WaitsAtMostOneFrameAndNeverBusily) {
    FakeDisplay d;
    d.pacer.SetDriverClaimsVsync(false);
    d.pacer.SetRate(60);
    d.Frames(30, milliseconds(2));
    ASSERT_FALSE(d.sleeps.empty());
    for (nanoseconds s : d.sleeps) {
        EXPECT_GT(s, nanoseconds(0));
        EXPECT_LE(s, nanoseconds(16'666'667));
    }
    EXPECT_EQ(d.sleeps.size(), 29u);  // one sleep a frame after the first, to a deadline
}

TEST(PacingDecision, ALongStallStartsANewBeatInsteadOfRushing) {
    FakeDisplay d;
    d.pacer.SetDriverClaimsVsync(false);
    d.pacer.SetRate(60);
    d.Frames(10, milliseconds(2));
    d.Frames(1, milliseconds(200));
    const size_t after = d.presentsAt.size();
    d.Frames(10, milliseconds(2));
    // The frames after the stall still come one period apart, not back to back.
    for (size_t i = after; i < d.presentsAt.size(); ++i) {
        const double gapMs =
            std::chrono::duration<double, std::milli>(d.presentsAt[i] - d.presentsAt[i - 1]).count();
        EXPECT_NEAR(gapMs, 16.667, 0.01) << i;
    }
}

TEST(FrameStats, PrintsFramesMeanAndWorst) {
    engine::FrameStats stats;
    stats.Start(milliseconds(1000));
    stats.FrameEnded(milliseconds(1016));
    stats.FrameEnded(milliseconds(1050));
    stats.FrameEnded(milliseconds(1060));
    EXPECT_EQ(stats.frames(), 3);
    EXPECT_EQ(stats.Line(), "frames 3 mean 20.000 ms worst 34.000 ms");
    EXPECT_EQ(engine::FrameStats().Line(), "frames 0 mean 0.000 ms worst 0.000 ms");
}

TEST(CommandLine, ReadsTheWindowBenchmarkAndWhetherAFrameTimeWasGiven) {
    const auto parse = [](std::vector<std::string> args, std::string* err = nullptr) {
        args.insert(args.begin(), "pimbo");
        engine::CommandLine commandLine("/c");
        std::ostringstream out;
        std::ostringstream errors;
        const auto exit = commandLine.Parse(args, out, errors);
        if (err) *err = errors.str();
        return std::make_pair(exit, commandLine.options());
    };
    const auto [exit, options] = parse({"--bench-window", "2.5", "--frame-time", "0.02"});
    ASSERT_FALSE(exit.has_value());
    EXPECT_EQ(options.benchSeconds, 2.5);
    EXPECT_TRUE(options.frameTimeGiven);
    EXPECT_FALSE(parse({}).second.frameTimeGiven);
    EXPECT_FALSE(parse({}).second.benchSeconds.has_value());
    for (const char* bad : {"0", "-1", "soon", "nan"}) {
        std::string err;
        EXPECT_EQ(parse({"--bench-window", bad}, &err).first, 2) << bad;
        EXPECT_NE(err.find("--bench-window needs a number of seconds above 0"), std::string::npos) << err;
    }
}

}  // namespace
