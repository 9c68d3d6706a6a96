#include "game/core/GameManager.hpp"

#include <cmath>

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/TextFormat.hpp"
#include "game/level/Coin.hpp"
#include "game/level/QuestionBlock.hpp"

namespace game {

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Field("isOptionsMenuLevel", &GameManager::isOptionsMenuLevel);
    t.Field("hideCursor", &GameManager::hideCursor);
    t.Field("levelUI", &GameManager::levelUI);
    t.Field("startingTime", &GameManager::startingTime);
    t.Field("maxLives", &GameManager::maxLives);
    t.Field("defaultColor", &GameManager::defaultColor);
    t.Field("targetColor", &GameManager::targetColor);
    t.Field("saveCoinsAfterDeath", &GameManager::saveCoinsAfterDeath);
    t.Field("greenCoins", &GameManager::greenCoins);
    t.Field("onScreenControls", &GameManager::onScreenControls);
    t.Field("music", &GameManager::music);
    t.Field("pausemenu", &GameManager::pausemenu);
    t.Field("mainPauseMenu", &GameManager::mainPauseMenu);
    t.Field("CheckpointIndicator", &GameManager::CheckpointIndicator);
    t.Field("ResetPopUp", &GameManager::ResetPopUp);
    t.Field("optionsPauseMenu", &GameManager::optionsPauseMenu);
    t.Field("disablingMenusOnResume", &GameManager::disablingMenusOnResume);
    t.Field("onSetCurrentRank", &GameManager::onSetCurrentRank);
    t.Field("scoreForSRank", &GameManager::scoreForSRank);
    t.Field("scoreForARank", &GameManager::scoreForARank);
    t.Field("scoreForBRank", &GameManager::scoreForBRank);
    t.Field("scoreForCRank", &GameManager::scoreForCRank);
    t.Field("scoreForDRank", &GameManager::scoreForDRank);
    t.Field("gameOverScreen", &GameManager::gameOverScreen);
    t.Field("loseLifeSceneName", &GameManager::loseLifeSceneName);
    t.Field("winScreen", &GameManager::winScreen);
    t.Field("speedrunTimeFinishBox", &GameManager::speedrunTimeFinishBox);
    t.Field("NewBestRankText", &GameManager::NewBestRankText);
    t.Field("NewHighScoreText", &GameManager::NewHighScoreText);

    t.Method("HideUI", &GameManager::HideUI);
    t.Method("UpdateLivesUI", &GameManager::UpdateLivesUI);
    t.Method("UpdateMobileControls", &GameManager::UpdateMobileControls);
    t.Method("UpdateSpeedrunTimerVisiblity", &GameManager::UpdateSpeedrunTimerVisiblity);
    t.Method("StopTimer", &GameManager::StopTimer);
    t.Method("PauseGame", &GameManager::PauseGame);
    t.Method("ResumeGame", &GameManager::ResumeGame);
    t.Method("TogglePauseGame", &GameManager::TogglePauseGame);
    t.Method("GetTotalCoins", &GameManager::GetTotalCoins);
}

// --- creation and lifetime ---

void GameManager::Awake() {
    engine::Log::Info("Creating GameManager instance");
    if (!instance_) {
        instance_ = HandleOf(this);
    } else if (instance_.get() != this) {
        engine::Log::Warning("Destroying duplicate GameManager instance");
        engine().Destroy(gameObject());
    }
}

void GameManager::OnEnable() {}

void GameManager::OnDisable() {}

void GameManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void GameManager::ResetStatics() {
    instance_.reset();
    isPaused = false;
    pauseable = true;
}

// --- first frame ---

void GameManager::Start() {
    isPaused = false;
    pauseable = true;
    if (hideCursor) engine().display().SetCursor(false, true);
    if (isOptionsMenuLevel) {
        HideUI();
        stopTimer = true;
        PauseGame();
    }
    if (music) {
        engine::Log::Info("Music found");
        currentlyPlayingMusic = music;
    }
    currentTime = startingTime;
    MakeTestLevelRecordIfNone();
    levelID = GlobalVariables::levelInfo->levelID;
    engine::Log::Info("Current level ID: " + levelID);
    if (!isOptionsMenuLevel) ReadStoredProgress();
    if (!saveCoinsAfterDeath) GlobalVariables::coinCount = 0;
    GetTotalCoins();
    currentRank = PlayerRank::Default;
    if (!isOptionsMenuLevel) {
        LoadCollectedCoins();
        UpdateHighScoreUI();
        UpdateLivesUI();
        UpdateCoinsUI();
        UpdateScoreUI();
    }
    ToggleCheckpoints();
    SetPimboPosition();
    if (GlobalVariables::stopTimeLimit) ApplyNoTimeLimitLook();
}

void GameManager::MakeTestLevelRecordIfNone() {
    if (GlobalVariables::levelInfo) return;
    auto record = std::make_shared<LevelInfo>();
    record->levelID = "test";
    record->levelScene = engine().scenes().activeSceneName();
    record->lives = 3;
    record->videoYear = "Unknown";
    record->videoLink = "Unknown";
    GlobalVariables::levelInfo = std::move(record);
}

void GameManager::ReadStoredProgress() {
    highScore = engine().prefs().GetInt("HighScore", 0);
    highestRank = LoadHighestRank();
    ShowLevelName();
}

GameManager::PlayerRank GameManager::LoadHighestRank() const {
    const int stored = engine().prefs().GetInt("HighestPlayerRank_" + levelID, 0);
    if (stored < static_cast<int>(PlayerRank::Default) || stored > static_cast<int>(PlayerRank::S)) {
        engine::Log::Warning("Stored best rank " + std::to_string(stored) + " of level " + levelID +
                             " is not a rank; shown as none");
        return PlayerRank::Default;
    }
    return static_cast<PlayerRank>(stored);
}

void GameManager::ShowLevelName() {}

void GameManager::ApplyNoTimeLimitLook() {}

// --- every frame ---

void GameManager::Update() {
    ShowLevelName();
    if (CheckpointIndicator) CheckpointIndicator->SetActive(GlobalVariables::checkpoint != -1);
    if (isTimeUp) return;
    UpdateRank();
    if (GlobalVariables::SpeedrunMode) UpdateSpeedrunTimerUI();
    if (PausePressed() && PauseAllowedHere()) TogglePauseGame();
    UpdatePlushies();
    if (GlobalVariables::stopTimeLimit || isPaused || stopTimer) return;
    RunTimer();
}

void GameManager::UpdatePlushies() {
    // A search by tag finds active objects only, so switching the mode on shows hidden ones from the next
    // load.
    for (engine::GameObject* plushie : engine().FindGameObjectsWithTag("Plushie")) {
        plushie->SetActive(GlobalVariables::enablePlushies);
    }
}

void GameManager::RunTimer() {
    currentTime -= engine().time().deltaTime();
    UpdateTimerUI();
    if (GlobalVariables::lives == maxLives) GlobalVariables::lives = 99;
    if (currentTime <= 100.0f && timesRunning) {
        PlayTimeWarning();
        timesRunning = false;
    }
    if (currentTime <= 0.0f && !isTimeUp) {
        currentTime = 0.0f;
        isTimeUp = true;
        // Refresh after the clamp: later frames no longer write the label, and a long frame must not
        // leave it showing a negative time.
        UpdateTimerUI();
        StopAllMusic();
    }
}

void GameManager::PlayTimeWarning() {}

bool GameManager::PausePressed() const {
    return false;
}

bool GameManager::PauseAllowedHere() const {
    return !isOptionsMenuLevel;
}

// --- rank ---

GameManager::PlayerRank GameManager::RankForScore(int score) const {
    if (score >= scoreForSRank) return PlayerRank::S;
    if (score >= scoreForARank) return PlayerRank::A;
    if (score >= scoreForBRank) return PlayerRank::B;
    if (score >= scoreForCRank) return PlayerRank::C;
    if (score >= scoreForDRank) return PlayerRank::D;
    return PlayerRank::Default;
}

void GameManager::UpdateRank() {
    const PlayerRank rank = RankForScore(GlobalVariables::score);
    if (rank != PlayerRank::Default) currentRank = rank;
    if (currentRank > prevRank) {
        prevRank = currentRank;
        onSetCurrentRank.Invoke();
    }
}

// --- coins of the level ---

void GameManager::GetTotalCoins() {
    totalCoins = 0;
    for (const QuestionBlock* block : engine().FindObjectsOfType<QuestionBlock>()) {
        if (block->spawnableItems.empty() && !block->brickBlock) totalCoins += 1;
    }
    for (const Coin* coin : engine().FindObjectsOfType<Coin>()) totalCoins += coin->GetCoinValue();
}

// --- players ---

bool GameManager::ValidPlayerNumber(int playerNumber) {
    if (playerNumber >= 0) return true;
    engine::Log::Warning("A player cannot register under number " + std::to_string(playerNumber));
    return false;
}

// --- heads-up display ---

std::string GameManager::LivesText(int lives) {
    return MonospaceTag + TextFormat::Digits(lives, 2);
}
std::string GameManager::CoinsText(int coins) {
    return MonospaceTag + TextFormat::Digits(coins, 2);
}
std::string GameManager::ScoreText(int score) {
    return MonospaceTag + TextFormat::Digits(score, 9);
}
std::string GameManager::TimerText(float seconds) {
    return MonospaceTag + TextFormat::Digits(static_cast<long long>(std::trunc(seconds)), 3);
}
std::string GameManager::SpeedrunText(std::chrono::nanoseconds elapsed) {
    return MonospaceTag + TextFormat::MinutesSecondsHundredths(elapsed);
}
std::string GameManager::HighScoreText(int highScore) {
    return TextFormat::Digits(highScore, 9);
}

void GameManager::HideUI() {
    if (levelUI) levelUI->SetActive(false);
}

void GameManager::UpdateLivesUI() {}
void GameManager::UpdateCoinsUI() {}
void GameManager::UpdateScoreUI() {}
void GameManager::UpdateHighScoreUI() {}
void GameManager::UpdateTimerUI() {}
void GameManager::UpdateSpeedrunTimerUI() {}
void GameManager::UpdateSpeedrunTimerVisiblity() {}
void GameManager::UpdateMobileControls() {}
void GameManager::UpdateMobileOpacity(float, float) {}

void GameManager::StopTimer() {
    stopTimer = true;
    GlobalVariables::speedrunTimer.Stop();
}

// --- operations of other parts of the level manager, thin for now ---

void GameManager::PauseGame() {
    if (!pausemenu || !pauseable) return;
    isPaused = true;
    engine().time().SetTimeScale(0.0f);
    GlobalVariables::speedrunTimer.Stop();
    pausemenu->SetActive(true);
}

void GameManager::ResumeGame() {
    isPaused = false;
    engine().time().SetTimeScale(1.0f);
    if (!stopTimer) GlobalVariables::speedrunTimer.Start();
    if (pausemenu) pausemenu->SetActive(false);
}

void GameManager::TogglePauseGame() {
    if (isPaused)
        ResumeGame();
    else
        PauseGame();
}

void GameManager::StopAllMusic() {}

void GameManager::LoadCollectedCoins() {}

void GameManager::ToggleCheckpoints() {}

void GameManager::SetPimboPosition() {}

void GameManager::DecrementLives() {
    engine::Log::Warning("DecrementLives is not available yet");
}

}  // namespace game
