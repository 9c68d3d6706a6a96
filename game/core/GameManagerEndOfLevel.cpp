// The end of a level: the closing sequence its goal runs, the win screen and its buttons.
#include <cmath>

#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DestroyGameMusic.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/ProgressKeys.hpp"
#include "game/core/TextFormat.hpp"

namespace game {

void GameManager::ReflectEndOfLevel(engine::TypeBuilder<GameManager>& t) {
    t.Method("FinishLevel", &GameManager::FinishLevel);
    t.Method("WinScreenStats", &GameManager::WinScreenStats);
    t.Method("ShowTotalCoins", &GameManager::ShowTotalCoins);
    t.Method("RestartLevelFromBeginningWithFadeOut", &GameManager::RestartLevelFromBeginningWithFadeOut);
}

// Each flag picks one of two moments. Players are destroyed before the delay or deactivated after
// it, and the music stops before the delay or after it. With a delay of 2 and a length of 5, the
// win screen follows about 7 seconds after the start.
engine::Routine GameManager::TriggerEndLevelCutscene(engine::Handle<engine::TimelinePlayer> cutscene,
                                                     float cutsceneDelay, float cutsceneLength,
                                                     bool destroyPlayersImmediately,
                                                     bool stopMusicImmediately, bool hideUI) {
    // The routine runs on the caller's component; the manager may go with a scene load meanwhile.
    const engine::Handle<GameManager> self = HandleOf(this);
    engine::Log::Info("TriggerEndLevelCutscene");
    // Comes before the first wait, so neither the delay nor the cutscene counts towards the
    // level's time.
    StopTimer();
    if (destroyPlayersImmediately) {
        for (engine::GameObject* player : GetPlayerObjects()) engine().Destroy(*player);
    }
    engine::Log::Info("DestroyPlayersImmediately complete");
    if (stopMusicImmediately) StopAllMusic();
    // With no delay the routine goes on to the timeline without suspending.
    if (cutsceneDelay > 0.0f) {
        co_await engine::Wait::Seconds(cutsceneDelay);
        // Checked after each wait and before any member is used; if the manager went with its
        // scene, going on would touch a removed object.
        if (!self) co_return;
        engine::Log::Info("Waited " + TextFormat::InvariantDouble(cutsceneDelay) +
                          " seconds before starting the cutscene.");
    }
    engine::Log::Info("Cutscene start");
    if (!destroyPlayersImmediately) {
        // The list is asked for again after the delay, so a player removed meanwhile is not in it.
        for (engine::GameObject* player : GetPlayerObjects()) player->SetActive(false);
    }
    if (!stopMusicImmediately) StopAllMusic();
    if (hideUI) {
        HideUI();
        engine::Log::Info("UI hidden");
    }
    if (engine::TimelinePlayer* timeline = cutscene.get()) {
        timeline->Play();
    } else {
        engine::Log::Warning(
            "TriggerEndLevelCutscene: no cutscene timeline; the win screen follows after the wait");
    }
    // The given length alone decides when the level finishes; the timeline is not asked whether it
    // has ended, so a longer cutscene would still be playing when the win screen appears.
    co_await engine::Wait::Seconds(cutsceneLength);
    if (!self) co_return;
    engine::Log::Info("Cutscene played for " + TextFormat::InvariantDouble(cutsceneLength) + " seconds.");
    engine::Log::Info("Cutscene end");
    FinishLevel();
}

void GameManager::FinishLevel() {
    // Closed first, so the pause key does nothing from here on, including while the win screen is
    // up.
    pauseable = false;
    WinScreenStats();
    UpdateHighScore();
    SaveCollectedCoins();
    UpdateRank();
    // Written before CheckGameCompletion, so a check that reads this key already counts the level
    // just finished.
    engine().prefs().SetInt(ProgressKeys::LevelCompleted(levelID), 1);
    RemoveProgress();
    CheckGameCompletion();
    ResumeGame();
    DestroyGameMusic::DestroyGameMusicObjects(engine());
    if (engine::GameObject* screen = winScreen.get()) {
        screen->SetActive(true);
    } else {
        engine::Log::Error("GameManager on '" + gameObject().name() +
                           "': required reference 'winScreen' is not set; the results are stored unseen");
    }
    if (engine::Button* restart = restartButtonWinScreen.get()) restart->Select();
    // Comes after ResumeGame, so the pointer ends up visible for the win screen's buttons whatever
    // the resume did to it.
    ShowCursor();
    // Set last, once the results are stored and shown; a missing win screen does not keep it from
    // being set.
    levelFinished_ = true;
}

int GameManager::ShowTotalCoins() {
    if (engine::Text* label = totalCoinsText.get()) label->text = TextFormat::Digits(totalCoins, 3);
    return totalCoins;
}

void GameManager::WinScreenStats() {
    ShowTotalCoins();
    if (engine::Text* label = timerFinishText.get())
        label->text = TextFormat::Digits(static_cast<long long>(std::trunc(currentTime)), 3);
    if (engine::Text* label = collectedCoinsText.get())
        label->text = TextFormat::Digits(GlobalVariables::coinCount, 2);
    if (engine::Text* label = scoreWinScreenText.get())
        label->text = TextFormat::Digits(GlobalVariables::score, 9);
    // Compared with the high score read at the start: this runs before the new one is stored.
    Show(NewHighScoreText, GlobalVariables::score > highScore);
    for (const int index : collectedNumbers_) {
        // With three images, numbers 0 to 2 are drawn as collected; a 3 is logged and skipped, and
        // the remaining coins are still handled.
        if (index < 0 || index >= static_cast<int>(greenCoinUIWin.size())) {
            engine::Log::Warning("Green coin " + std::to_string(index) + " has no win-screen image");
            continue;
        }
        if (engine::Image* image = greenCoinUIWin[static_cast<size_t>(index)].get())
            image->sprite = collectedSprite;
    }
    Show(speedrunTimeFinishBox, GlobalVariables::SpeedrunMode);
    if (GlobalVariables::SpeedrunMode) {
        if (engine::Text* label = speedrunTimeFinishText.get())
            label->text = TextFormat::MinutesSecondsHundredths(GlobalVariables::elapsedTime());
    }
    // A run without a rank is never a new best.
    const bool newBest = currentRank > highestRank;
    // The new best is taken over before the highest-rank image is drawn below. With B stored and
    // an A in this run, A is saved and the image shows A.
    if (newBest) {
        highestRank = currentRank;
        SaveHighestRank(highestRank);
    }
    Show(NewBestRankText, newBest);
    // While no rank has ever been earned, the image keeps what it already shows.
    if (highestRank != PlayerRank::Default) ShowRankImage(highestRankImage, highestRank);
    if (engine::RawImage* obtained = ObtainedRank.get()) {
        const engine::RawImage* current = currentRankImage.get();
        // Copies the texture the heads-up display shows at this moment, so both images agree;
        // without a rank image the texture is cleared.
        obtained->texture = current ? current->texture : nullptr;
    }
}

// The game-wide values and the saved run go before the reload is requested. A scene load leaves
// both as they are, so otherwise the level would begin with this run's values or from its
// checkpoint.
void GameManager::RestartLevelFromBeginningWithFadeOut() {
    GlobalVariables::ResetForLevel();
    RemoveProgress();
    RemoveAllMusicOverrides();
    ReloadSceneWithFade();
    // Held, so the resume below does not restart the stopwatch; the reloaded level starts it from zero.
    stopTimer = true;
    ResumeGame();
}

}  // namespace game
