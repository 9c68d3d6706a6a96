#include "game/core/GameManager.hpp"

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputCodecs.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/TextFormat.hpp"
#include "game/level/Coin.hpp"
#include "game/level/QuestionBlock.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Field("isOptionsMenuLevel", &GameManager::isOptionsMenuLevel);
    t.Field("hideCursor", &GameManager::hideCursor);
    t.Field("levelUI", &GameManager::levelUI);
    t.Field("startingTime", &GameManager::startingTime);
    t.Field("timeWarning", &GameManager::timeWarning);
    t.Field("timerText", &GameManager::timerText);
    t.Field("infiniteTimeImage", &GameManager::infiniteTimeImage);
    t.Field("speedrunTimerText", &GameManager::speedrunTimerText);
    t.Field("maxLives", &GameManager::maxLives);
    t.Field("livesText", &GameManager::livesText);
    t.Field("infiniteLivesImage", &GameManager::infiniteLivesImage);
    t.Field("defaultColor", &GameManager::defaultColor);
    t.Field("targetColor", &GameManager::targetColor);
    t.Field("coinText", &GameManager::coinText);
    t.Field("saveCoinsAfterDeath", &GameManager::saveCoinsAfterDeath);
    t.Field("greenCoins", &GameManager::greenCoins);
    t.Field("greenCoinUIImages", &GameManager::greenCoinUIImages);
    t.Field("collectedSprite", &GameManager::collectedSprite);
    t.Field("onScreenControls", &GameManager::onScreenControls);
    t.Field("highScoreText", &GameManager::highScoreText);
    t.Field("scoreText", &GameManager::scoreText);
    t.Field("music", &GameManager::music);
    t.Field("pausemenu", &GameManager::pausemenu);
    t.Field("mainPauseMenu", &GameManager::mainPauseMenu);
    t.Field("CheckpointIndicator", &GameManager::CheckpointIndicator);
    t.Field("ResetPopUp", &GameManager::ResetPopUp);
    t.Field("optionsPauseMenu", &GameManager::optionsPauseMenu);
    t.Field("disablingMenusOnResume", &GameManager::disablingMenusOnResume);
    t.Field("levelNameText", &GameManager::levelNameText);
    t.Field("resumeButton", &GameManager::resumeButton);
    t.Field("optionsButton", &GameManager::optionsButton);
    t.Field("restartButton", &GameManager::restartButton);
    t.Field("optionsBackButton", &GameManager::optionsBackButton);
    t.Field("restartFromBeginningButton", &GameManager::restartFromBeginningButton);
    t.Field("pauseAction", &GameManager::pauseAction);
    t.Field("masterSlider", &GameManager::masterSlider);
    t.Field("restartButtonWinScreen", &GameManager::restartButtonWinScreen);
    t.Field("currentRankImage", &GameManager::currentRankImage);
    t.Field("highestRankImage", &GameManager::highestRankImage);
    t.Field("questionsprite", &GameManager::questionsprite);
    t.Field("rankTypes", &GameManager::rankTypes);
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
    t.Field("timerFinishText", &GameManager::timerFinishText);
    t.Field("collectedCoinsText", &GameManager::collectedCoinsText);
    t.Field("totalCoinsText", &GameManager::totalCoinsText);
    t.Field("scoreWinScreenText", &GameManager::scoreWinScreenText);
    t.Field("speedrunTimeFinishText", &GameManager::speedrunTimeFinishText);
    t.Field("greenCoinUIWin", &GameManager::greenCoinUIWin);
    t.Field("ObtainedRank", &GameManager::ObtainedRank);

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
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (optionsBackButton && optionsButton) {
        // The handle, not the manager, is kept by the button's list, so the listener never outlives its
        // target.
        optionsBackButton->onClick.AddListener([target = optionsButton] {
            if (engine::Button* button = target.get()) button->Select();
        });
    }
}

void GameManager::OnEnable() {
    if (pauseAction) pauseAction->Enable();
}

void GameManager::OnDisable() {
    if (pauseAction) pauseAction->Disable();
}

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
    ValidateReferences();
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
    ShowSprite(currentRankImage, questionsprite);
    if (!isOptionsMenuLevel) {
        LoadCollectedCoins();
        UpdateHighScoreUI();
        UpdateLivesUI();
        UpdateCoinsUI();
        UpdateScoreUI();
        if (speedrunTimerText) {
            UpdateSpeedrunTimerVisiblity();
            GlobalVariables::speedrunTimer.Start();
        }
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
    if (highestRank != PlayerRank::Default) ShowRankImage(highestRankImage, highestRank);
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

void GameManager::ShowLevelName() {
    if (engine::Text* label = levelNameText.get())
        label->text = engine().localization().Get("Level_" + levelID);
}

void GameManager::ApplyNoTimeLimitLook() {
    if (engine::Text* label = timerText.get()) label->gameObject().SetActive(false);
    if (engine::Image* image = infiniteTimeImage.get()) image->gameObject().SetActive(true);
}

void GameManager::ValidateReferences() const {
    std::vector<std::string> missing;
    const auto require = [&missing](bool present, const char* field) {
        if (!present) missing.emplace_back(field);
    };
    // The rank runs in the options scene too.
    require(static_cast<bool>(currentRankImage), "currentRankImage");
    require(static_cast<bool>(highestRankImage), "highestRankImage");
    require(questionsprite != nullptr, "questionsprite");
    require(rankTypes.size() >= 5, "rankTypes");
    if (!isOptionsMenuLevel || GlobalVariables::stopTimeLimit)
        require(static_cast<bool>(timerText), "timerText");
    if (!isOptionsMenuLevel) {
        require(static_cast<bool>(infiniteTimeImage), "infiniteTimeImage");
        require(static_cast<bool>(livesText), "livesText");
        require(static_cast<bool>(infiniteLivesImage), "infiniteLivesImage");
        require(static_cast<bool>(coinText), "coinText");
        require(static_cast<bool>(highScoreText), "highScoreText");
        require(static_cast<bool>(scoreText), "scoreText");
        require(greenCoinUIImages.size() >= greenCoins.size(), "greenCoinUIImages");
        require(greenCoins.empty() || collectedSprite != nullptr, "collectedSprite");
        require(timeWarning != nullptr, "timeWarning");
        require(static_cast<bool>(audioSource), "audioSource");
        require(pauseAction != nullptr, "pauseAction");
    }
    for (const std::string& field : missing)
        engine::Log::Error("GameManager on '" + gameObject().name() + "': required reference '" + field +
                           "' is not set; the steps that need it are skipped");
}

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

void GameManager::PlayTimeWarning() {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    source->clip = timeWarning;
    source->PlayOneShot(timeWarning);
}

bool GameManager::PausePressed() const {
    return pauseAction && pauseAction->WasPressedThisFrame();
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
    if (rank != PlayerRank::Default) {
        ShowRankImage(currentRankImage, rank);
        currentRank = rank;
    } else if (highestRank == PlayerRank::Default) {
        ShowSprite(currentRankImage, questionsprite);
    }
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

void GameManager::SetPlayer(PimboMovement* player, int playerNumber) {
    if (ValidPlayerNumber(playerNumber)) players_.Set(player, playerNumber);
}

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

void GameManager::UpdateLivesUI() {
    const bool infinite = GlobalVariables::infiniteLivesMode;
    if (engine::Text* label = livesText.get()) {
        label->gameObject().SetActive(!infinite);
        if (!infinite) label->text = LivesText(GlobalVariables::lives);
    }
    if (engine::Image* image = infiniteLivesImage.get()) image->gameObject().SetActive(infinite);
}

void GameManager::UpdateCoinsUI() {
    if (engine::Text* label = coinText.get()) label->text = CoinsText(GlobalVariables::coinCount);
}

void GameManager::AddScorePoints(int points) {
    GlobalVariables::score += points;
    UpdateScoreUI();
}

void GameManager::UpdateScoreUI() {
    if (engine::Text* label = scoreText.get()) label->text = ScoreText(GlobalVariables::score);
}

void GameManager::UpdateHighScoreUI() {
    if (engine::Text* label = highScoreText.get()) label->text = HighScoreText(highScore);
}

void GameManager::UpdateTimerUI() {
    if (engine::Text* label = timerText.get()) label->text = TimerText(currentTime);
}

void GameManager::UpdateSpeedrunTimerUI() {
    if (engine::Text* label = speedrunTimerText.get())
        label->text = SpeedrunText(GlobalVariables::elapsedTime());
}

void GameManager::UpdateSpeedrunTimerVisiblity() {
    if (engine::Text* label = speedrunTimerText.get())
        label->gameObject().SetActive(GlobalVariables::SpeedrunMode);
}

void GameManager::UpdateMobileControls() {
    if (engine::GameObject* controls = onScreenControls.get())
        controls->SetActive(GlobalVariables::OnScreenControls);
}

void GameManager::UpdateMobileOpacity(float, float) {}

void GameManager::ShowRankImage(const engine::Handle<engine::RawImage>& image, PlayerRank rank) const {
    const int index = static_cast<int>(rank) - 1;
    if (index < 0 || index >= static_cast<int>(rankTypes.size())) return;
    ShowSprite(image, rankTypes[static_cast<size_t>(index)]);
}

void GameManager::ShowSprite(const engine::Handle<engine::RawImage>& image,
                             const std::shared_ptr<const engine::Sprite>& sprite) const {
    // A raw image shows a whole texture, so each picture is its own texture.
    if (engine::RawImage* raw = image.get()) raw->texture = sprite ? sprite->texture() : nullptr;
}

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
