/*
 * Holds the rules for the state shared by the whole game: resetting it, timing a speedrun and
 * finding the current control layout. The speedrun time has two parts, the running stopwatch and
 * an offset restored from a stored run. ElapsedTimeToString and SetTimerOffsetFromString carry
 * that time through storage as text in milliseconds. ResetForLevel clears only the values of a
 * run, while RestoreDefaults also clears modes, layouts and the level record.
 */
#include "game/core/GlobalVariables.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "game/core/TextFormat.hpp"

namespace game {
namespace {

// Beyond this a stored time is garbage (about 31 700 years).
constexpr double MaxStoredMilliseconds = 1e15;

}  // namespace

void GlobalVariables::ResetForLevel() {
    score = 0;
    coinCount = 0;
    if (levelInfo) {
        lives = levelInfo->lives;
    } else {
        engine::Log::Error("ResetForLevel without a level record; the lives stay at " +
                           std::to_string(lives));
    }
    checkpoint = -1;
    speedrunTimer.Reset();
    // Cleared along with the stopwatch, because elapsedTime adds the two.
    timerOffset = TimeSpan(0);
}

GlobalVariables::TimeSpan GlobalVariables::elapsedTime() {
    // With 90 seconds restored and 5 on the stopwatch, the result is 95 seconds, which
    // ElapsedTimeToString turns into 95000 milliseconds.
    return speedrunTimer.ElapsedDuration() + timerOffset;
}

std::string GlobalVariables::ElapsedTimeToString() {
    const double milliseconds = std::chrono::duration<double, std::milli>(elapsedTime()).count();
    return TextFormat::InvariantDouble(milliseconds);
}

void GlobalVariables::SetTimerOffsetFromString(const std::string& timeString) {
    const std::optional<double> value = TextFormat::ParseInvariantDouble(timeString);
    // The missing value is tested first, so the comparisons after it never read an empty optional.
    if (!value || *value < 0.0 || *value > MaxStoredMilliseconds) {
        engine::Log::Warning("Stored speedrun time '" + timeString + "' is not a time; starting from zero");
        timerOffset = TimeSpan(0);
        return;
    }
    // Rounded to whole milliseconds, so 1500.6 becomes 1501.
    timerOffset = std::chrono::milliseconds(std::llround(*value));
}

RebindLayoutData& GlobalVariables::currentLayout() {
    auto it = Layouts.find(currentLayoutName);
    if (it != Layouts.end()) return it->second;
    engine::Log::Info("Layout not loaded (should only happen in editor).");
    // Replaced on every miss, so changes made through a reference returned earlier do not carry
    // over. All misses share this one object.
    missingLayout_ = RebindLayoutData{};
    return missingLayout_;
}

void GlobalVariables::RestoreDefaults() {
    lives = 3;
    score = 0;
    coinCount = 0;
    levelInfo.reset();
    checkpoint = -1;
    infiniteLivesMode = false;
    enableCheckpoints = false;
    stopTimeLimit = false;
    OnScreenControls = false;
    SpeedrunMode = false;
    Layouts.clear();
    currentLayoutName = "DEFAULT";
    mobileRunButtonPressed = false;
    enablePlushies = false;
    enableBetaMode = false;
    speedrunTimer = engine::Stopwatch();
    timerOffset = TimeSpan(0);
    missingLayout_ = RebindLayoutData{};
}

}  // namespace game
