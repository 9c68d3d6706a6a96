#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Stopwatch.hpp"
#include "game/ui/LevelInfo.hpp"
#include "game/ui/LayoutMap.hpp"
#include "game/ui/RebindLayoutData.hpp"

namespace game {

// Everything that must outlive a scene load: the run in progress, the modifier and option flags, the
// binding layouts, two hidden modes and the speedrun clock. Lives for the whole process; never stored whole.
class GlobalVariables {
  public:
    using TimeSpan = std::chrono::nanoseconds;

    // --- the run ---
    static inline int lives = 3;
    static inline int score = 0;
    static inline int coinCount = 0;
    static inline std::shared_ptr<const LevelInfo> levelInfo;
    // Index into the level's checkpoint list; -1 for none.
    static inline int checkpoint = -1;

    // --- modifiers and options, copied in from the stored settings ---
    static inline bool infiniteLivesMode = false;
    static inline bool enableCheckpoints = false;
    static inline bool stopTimeLimit = false;
    static inline bool OnScreenControls = false;
    static inline bool SpeedrunMode = false;

    // --- binding layouts by name ---
    static inline LayoutMap Layouts;
    static inline std::string currentLayoutName = "DEFAULT";

    static inline bool mobileRunButtonPressed = false;
    // Hidden modes.
    static inline bool enablePlushies = false;
    static inline bool enableBetaMode = false;

    // --- speedrun clock ---
    static inline engine::Stopwatch speedrunTimer{engine::Clock::System()};
    // Time already played before this stopwatch began (a resumed saved run).
    static inline TimeSpan timerOffset{0};

    // Starts a new run of the level in levelInfo; the flags, layouts and levelInfo stay.
    static void ResetForLevel();
    // The run's speedrun time: the stopwatch plus the offset.
    static TimeSpan elapsedTime();
    // Total milliseconds of elapsedTime as an invariant double ("83456.75").
    static std::string ElapsedTimeToString();
    // Reads the stored form back into timerOffset, rounded to whole milliseconds (halves away from zero).
    // Text that is not a number gives an offset of zero, with a warning.
    static void SetTimerOffsetFromString(const std::string& timeString);
    // The layout named currentLayoutName; a fresh default record (not added to Layouts) when it is missing.
    static RebindLayoutData& currentLayout();

    // Back to the values a fresh process starts with (tests, tools).
    static void RestoreDefaults();

  private:
    static inline RebindLayoutData missingLayout_;
};

}  // namespace game
