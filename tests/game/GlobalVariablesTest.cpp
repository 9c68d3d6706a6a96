/*
 * Checks the game-wide static state: its defaults, what a level reset clears, the speedrun time
 * with its stored text form, and the lookup of the current layout. Tests with a running stopwatch
 * give speedrunTimer a ManualClock before starting it, which makes elapsed times exact. The
 * elapsed time is the stopwatch's own time plus timerOffset; reading a stored time sets only the
 * offset, while writing one covers the sum.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/ManualClock.hpp"
#include "game/core/GlobalVariables.hpp"

using namespace game;
using namespace std::chrono;

namespace {

// A numeric punctuation that writes decimal commas, as many user locales do.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The value 3 is the group size: under this locale 83457 prints as 83.457, which would not
    // read back as the same time.
    std::string do_grouping() const override { return "\3"; }
};

class GlobalVariablesTest : public ::testing::Test {
  protected:
    // Static state outlives a test, so it is restored on both sides: here against leftovers from
    // earlier tests, in TearDown for the tests that follow.
    void SetUp() override { GlobalVariables::RestoreDefaults(); }
    void TearDown() override { GlobalVariables::RestoreDefaults(); }
};

}  // namespace

TEST_F(GlobalVariablesTest, DefaultsBeforeAnySceneRuns) {
    EXPECT_EQ(GlobalVariables::lives, 3);
    EXPECT_EQ(GlobalVariables::checkpoint, -1);
    EXPECT_EQ(GlobalVariables::currentLayoutName, "DEFAULT");
    EXPECT_EQ(GlobalVariables::elapsedTime(), nanoseconds(0));
    EXPECT_FALSE(GlobalVariables::levelInfo);
}

TEST_F(GlobalVariablesTest, ResetForLevelStartsARunAndLeavesFlagsAndLayoutsAlone) {
    engine::ManualClock clock;
    GlobalVariables::speedrunTimer.SetClock(clock);
    auto info = std::make_shared<LevelInfo>();
    // Five differs from the default of 3, which shows that the reset takes the lives from the
    // level record.
    info->lives = 5;
    GlobalVariables::levelInfo = info;
    GlobalVariables::score = 1234;
    GlobalVariables::coinCount = 42;
    GlobalVariables::checkpoint = 2;
    GlobalVariables::timerOffset = milliseconds(5000);
    GlobalVariables::speedrunTimer.Start();
    // The elapsed time is now 8 s, 3 s from the stopwatch and 5 s from the offset, so both must be
    // cleared to reach zero.
    clock.AdvanceTo(seconds(3));
    GlobalVariables::infiniteLivesMode = true;
    GlobalVariables::SpeedrunMode = true;
    GlobalVariables::enablePlushies = true;
    GlobalVariables::Layouts["Mine"].rebindJSON = "x";
    GlobalVariables::currentLayoutName = "Mine";

    GlobalVariables::ResetForLevel();

    EXPECT_EQ(GlobalVariables::lives, 5);
    EXPECT_EQ(GlobalVariables::score, 0);
    EXPECT_EQ(GlobalVariables::coinCount, 0);
    EXPECT_EQ(GlobalVariables::checkpoint, -1);
    EXPECT_EQ(GlobalVariables::elapsedTime(), nanoseconds(0));
    EXPECT_FALSE(GlobalVariables::speedrunTimer.IsRunning());
    EXPECT_EQ(GlobalVariables::levelInfo, info);
    EXPECT_TRUE(GlobalVariables::infiniteLivesMode);
    EXPECT_TRUE(GlobalVariables::SpeedrunMode);
    EXPECT_TRUE(GlobalVariables::enablePlushies);
    EXPECT_EQ(GlobalVariables::Layouts.size(), 1u);
    EXPECT_EQ(GlobalVariables::currentLayoutName, "Mine");
}

TEST_F(GlobalVariablesTest, StopwatchKeepsRunningTimeAcrossStopsAndStartingTwiceChangesNothing) {
    engine::ManualClock clock;
    GlobalVariables::speedrunTimer.SetClock(clock);
    GlobalVariables::speedrunTimer.Start();
    clock.AdvanceTo(seconds(2));
    // If this restarted the stopwatch, the first 2 s would be lost.
    GlobalVariables::speedrunTimer.Start();
    GlobalVariables::speedrunTimer.Stop();
    // The 8 s that pass while the stopwatch is stopped must not count.
    clock.AdvanceTo(seconds(10));
    GlobalVariables::speedrunTimer.Start();
    clock.AdvanceTo(seconds(11));
    GlobalVariables::timerOffset = milliseconds(500);
    // 2 s before the stop, 1 s after the restart and the 0.5 s offset.
    EXPECT_EQ(GlobalVariables::elapsedTime(), milliseconds(3500));
}

TEST_F(GlobalVariablesTest, StoredTimeRoundTripsUnderADecimalCommaLocale) {
    // The locale takes ownership of the new facet. The previous global locale is kept because the
    // setting is process-wide and has to be put back at the end.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    std::ostringstream probe;
    // A stream takes the global locale when it is constructed, so the probe has to be created
    // after the switch.
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5");  // the locale really writes commas

    struct Case {
        const char* text;
        long long offsetMs;
    };
    // Reading rounds to the nearest whole millisecond with halves going up: 2.5 gives 3, where
    // rounding to even would give 2. The last value is a count too large for 32 bits.
    const Case cases[] = {
        {"83456.75", 83457}, {"0.5", 1}, {"1.4999", 1}, {"0", 0}, {"2.5", 3}, {"86400000000", 86400000000},
    };
    for (const Case& c : cases) {
        GlobalVariables::SetTimerOffsetFromString(c.text);
        EXPECT_EQ(duration_cast<milliseconds>(GlobalVariables::timerOffset).count(), c.offsetMs) << c.text;
        // The writer gives back the whole milliseconds the reader kept, with "." and no grouping.
        const std::string written = GlobalVariables::ElapsedTimeToString();
        // The stopwatch has not been started, so the text is the offset alone. std::to_string on
        // an integer ignores the locale, which makes it a fair reference.
        EXPECT_EQ(written, std::to_string(c.offsetMs)) << c.text;
        GlobalVariables::SetTimerOffsetFromString(written);
        EXPECT_EQ(duration_cast<milliseconds>(GlobalVariables::timerOffset).count(), c.offsetMs) << written;
    }
    std::locale::global(previous);
}

TEST_F(GlobalVariablesTest, WriterKeepsFractionsOfAMillisecond) {
    engine::ManualClock clock;
    GlobalVariables::speedrunTimer.SetClock(clock);
    GlobalVariables::speedrunTimer.Start();
    // This is 83456.75 ms. Only reading rounds; the stopwatch's fraction survives writing.
    clock.AdvanceTo(microseconds(83456750));
    EXPECT_EQ(GlobalVariables::ElapsedTimeToString(), "83456.75");
    // Twelve digits have to be written out in full, not in exponent form.
    clock.AdvanceTo(seconds(100000000));
    EXPECT_EQ(GlobalVariables::ElapsedTimeToString(), "100000000000");
}

TEST_F(GlobalVariablesTest, StoredTimeThatIsNotATimeGivesZeroWithAWarning) {
    // The texts include numbers with a tail, as in 12ms, and a value beyond the range of a double.
    // The texts nan and -5 are valid as doubles and still have to be refused.
    for (const char* text : {"", "abc", "12,5", "1e400", "nan", "-5", "12ms"}) {
        engine::LogCapture log;
        // A nonzero offset beforehand proves that a refused text overwrites it with zero.
        GlobalVariables::timerOffset = milliseconds(777);
        GlobalVariables::SetTimerOffsetFromString(text);
        EXPECT_EQ(GlobalVariables::timerOffset, nanoseconds(0)) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a time")) << text;
    }
}

TEST_F(GlobalVariablesTest, MissingCurrentLayoutLogsEachReadAndGivesAFreshDefault) {
    GlobalVariables::Layouts["Other"].rebindJSON = "keep";
    GlobalVariables::currentLayoutName = "Gone";
    engine::LogCapture log;
    RebindLayoutData& first = GlobalVariables::currentLayout();
    // The fallback is not stored under the missing name, so what is written through this reference
    // is gone at the next call.
    first.rebindJSON = "lost";
    first.mobileData.buttonPressedOpacity = 1.0f;
    const RebindLayoutData& second = GlobalVariables::currentLayout();
    EXPECT_EQ(second.rebindJSON, "");
    EXPECT_FLOAT_EQ(second.mobileData.buttonPressedOpacity, 0.38f);
    EXPECT_EQ(log.Count("Layout not loaded (should only happen in editor)."), 2);
    // The lookup itself must not create an entry, as operator[] on the map would.
    EXPECT_EQ(GlobalVariables::Layouts.size(), 1u);
    EXPECT_EQ(GlobalVariables::Layouts.count("Gone"), 0u);
}

TEST_F(GlobalVariablesTest, PresentCurrentLayoutIsTheStoredEntry) {
    GlobalVariables::currentLayoutName = "Mine";
    GlobalVariables::Layouts["Mine"].rebindJSON = "a";
    engine::LogCapture log;
    // For a layout that exists the returned reference is the map's own entry, so this write
    // changes the stored layout.
    GlobalVariables::currentLayout().rebindJSON = "b";
    EXPECT_EQ(GlobalVariables::Layouts["Mine"].rebindJSON, "b");
    EXPECT_TRUE(log.Lines().empty());
}
