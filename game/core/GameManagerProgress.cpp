/*
 * Moves progress between the manager and the preference store, in two groups. The saved run holds
 * lives, coins, checkpoint, time and the green coins taken so far; its keys are shared by all
 * levels, and SavedLevel tells which level they belong to. The lasting results are green coins,
 * perfect completion and best rank, kept per level, and one high score. LoadCollectedCoins reads
 * both groups to rebuild the green coin lists, which the saving methods later write back.
 */
#include "game/core/GameManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/ProgressKeys.hpp"

namespace game {

// --- stored progress and the saved run ---

void GameManager::SaveProgress() {
    // Without a checkpoint there is no point to resume from, and a run stored earlier is left
    // untouched.
    if (GlobalVariables::checkpoint == -1) return;
    engine::PreferenceStore& prefs = engine().prefs();
    prefs.SetInt(ProgressKeys::SavedLives, GlobalVariables::lives);
    prefs.SetInt(ProgressKeys::SavedCoins, GlobalVariables::coinCount);
    for (size_t i = 0; i < greenCoins.size(); ++i) {
        const int index = static_cast<int>(i);
        // Zeros are written as well, so a 1 left by an earlier save cannot mark a coin that this
        // run has not taken.
        prefs.SetInt(ProgressKeys::SavedGreenCoin(index), Holds(collectedInRunNumbers_, index) ? 1 : 0);
    }
    prefs.SetInt(ProgressKeys::SavedCheckpoint, GlobalVariables::checkpoint);
    prefs.SetString(ProgressKeys::SavedSpeedrunTime, GlobalVariables::ElapsedTimeToString());
    prefs.SetString(ProgressKeys::SavedLevel, levelID);
}

void GameManager::RemoveProgress() {
    engine::PreferenceStore& prefs = engine().prefs();
    prefs.DeleteKey(ProgressKeys::SavedLives);
    prefs.DeleteKey(ProgressKeys::SavedCoins);
    prefs.DeleteKey(ProgressKeys::SavedCheckpoint);
    prefs.DeleteKey(ProgressKeys::SavedLevel);
    for (size_t i = 0; i < greenCoins.size(); ++i)
        prefs.DeleteKey(ProgressKeys::SavedGreenCoin(static_cast<int>(i)));
}

void GameManager::LoadCollectedCoins() {
    const engine::PreferenceStore& prefs = engine().prefs();
    // The saved coin keys carry only an index, so they count only when the stored run belongs to
    // this level.
    const bool savedRunHere =
        prefs.GetString(ProgressKeys::SavedLevel, ProgressKeys::NoSavedLevel) == levelID;
    for (size_t i = 0; i < greenCoins.size(); ++i) {
        const int index = static_cast<int>(i);
        engine::GameObject* coin = greenCoins[i].get();
        if (prefs.GetInt(ProgressKeys::CollectedCoin(index, levelID), 0) == 1) {
            // Collected in a finished run: it stays, greyed, and may be collected again.
            Remember(collectedNumbers_, index);
            collectedGreenCoins.push_back(greenCoins[i]);
            if (coin)
                if (auto* renderer = coin->GetComponent<engine::SpriteRenderer>()) renderer->SetAlpha(0.5f);
            ShowGreenCoinCollected(index);
        }
        if (savedRunHere && prefs.GetInt(ProgressKeys::SavedGreenCoin(index), 0) == 1) {
            // A coin can be in both groups. If coin 2 was also collected in a finished run, the
            // block above has already listed it, so here it joins only the in-run lists.
            if (!Holds(collectedNumbers_, index)) collectedGreenCoins.push_back(greenCoins[i]);
            Remember(collectedNumbers_, index);
            collectedGreenCoinsInRun.push_back(greenCoins[i]);
            Remember(collectedInRunNumbers_, index);
            // Already taken in the run being resumed, so it must not be there to collect and score
            // again.
            if (coin) engine().Destroy(*coin);
            ShowGreenCoinCollected(index);
        }
    }
}

void GameManager::SaveCollectedCoins() {
    // The list holds coins loaded from earlier runs as well as new ones; writing 1 again for the
    // old ones changes nothing.
    for (const int index : collectedNumbers_)
        engine().prefs().SetInt(ProgressKeys::CollectedCoin(index, levelID), 1);
}

void GameManager::UpdateHighScore() {
    if (GlobalVariables::score <= highScore) return;
    highScore = GlobalVariables::score;
    engine().prefs().SetInt(ProgressKeys::HighScore, highScore);
}

void GameManager::CheckGameCompletion() {
    // The sizes can be compared because Remember never adds an index twice. A level without green
    // coins counts as complete, since 0 equals 0.
    const bool allCoins = collectedNumbers_.size() == greenCoins.size();
    if (allCoins) engine::Log::Info("All green coins collected");
    // Each of the three modes counts as an advantage, so one of them being on is enough to prevent
    // a perfect completion.
    const bool noModifier = !GlobalVariables::infiniteLivesMode && !GlobalVariables::enableCheckpoints &&
                            !GlobalVariables::stopTimeLimit;
    if (noModifier)
        engine::Log::Info("You complete the level without advantages, Congrats! You did it! Yay :D!");
    if (allCoins && noModifier) {
        engine::Log::Info("Level completed perfect");
        engine().prefs().SetInt(ProgressKeys::LevelPerfect(levelID), 1);
    }
}

void GameManager::SaveHighestRank(PlayerRank rank) {
    // Stored without comparing it to the old value, so the caller must pass a rank that is at
    // least as good.
    engine().prefs().SetInt(ProgressKeys::HighestPlayerRank(levelID), static_cast<int>(rank));
}

}  // namespace game
