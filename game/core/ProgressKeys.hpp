#pragma once

#include <string>

namespace game {

// The preference keys of the stored progress and the saved run, in one place for the level manager and
// the level select.
class ProgressKeys {
  public:
    static constexpr const char* HighScore = "HighScore";
    static constexpr const char* SavedLevel = "SavedLevel";
    static constexpr const char* SavedLives = "SavedLives";
    static constexpr const char* SavedCoins = "SavedCoins";
    static constexpr const char* SavedCheckpoint = "SavedCheckpoint";
    static constexpr const char* SavedSpeedrunTime = "SavedSpeedrunTime";
    static constexpr const char* IsFirstTime = "IsFirstTime";
    // What "SavedLevel" reads as when there is no saved run.
    static constexpr const char* NoSavedLevel = "none";

    static std::string LevelCompleted(const std::string& levelID) { return "LevelCompleted_" + levelID; }
    static std::string LevelPerfect(const std::string& levelID) { return "LevelPerfect_" + levelID; }
    static std::string HighestPlayerRank(const std::string& levelID) {
        return "HighestPlayerRank_" + levelID;
    }
    // A green coin collected in a finished run: its index in the level's list, then the level.
    static std::string CollectedCoin(int index, const std::string& levelID) {
        return "CollectedCoin" + std::to_string(index) + "_" + levelID;
    }
    // A green coin of the saved run; the level is the one "SavedLevel" names.
    static std::string SavedGreenCoin(int index) { return "SavedGreenCoin" + std::to_string(index); }
};

}  // namespace game
