#include "game/core/GameManager.hpp"

#include <algorithm>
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
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Checkpoint.hpp"
#include "game/core/DestroyGameMusic.hpp"
#include "game/core/FadeInOutScene.hpp"
#include "game/core/GameOverScript.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/PauseableObject.hpp"
#include "game/core/ProgressKeys.hpp"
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

    // Score, coins, lives, progress, pause menu, music and checkpoints: called by level objects, buttons,
    // event lists and timelines.
    t.Method("AddScorePoints", &GameManager::AddScorePoints);
    t.Method("AddCoin", &GameManager::AddCoin);
    t.Method("RemoveCoins", &GameManager::RemoveCoins);
    t.Method("SetCoinCount", &GameManager::SetCoinCount);
    t.Method("CollectGreenCoin", &GameManager::CollectGreenCoin);
    t.Method("AddLives", &GameManager::AddLives);
    t.Method("DecrementLives", &GameManager::DecrementLives);
    t.Method("ReloadScene", &GameManager::ReloadScene);
    t.Method("ReloadSceneWithFade", &GameManager::ReloadSceneWithFade);
    t.Method("SaveProgress", &GameManager::SaveProgress);
    t.Method("RemoveProgress", &GameManager::RemoveProgress);
    t.Method("GoToMainPauseMenu", &GameManager::GoToMainPauseMenu);
    t.Method("OpenOptionsMenu", &GameManager::OpenOptionsMenu);
    t.Method("Restart", &GameManager::Restart);
    t.Method("GoToResetPopUp", &GameManager::GoToResetPopUp);
    t.Method("GoToMainMenufromReset", &GameManager::GoToMainMenufromReset);
    t.Method("RestartLevelFromBeginning", &GameManager::RestartLevelFromBeginning);
    t.Method("RestartLevelFromCheckpoint", &GameManager::RestartLevelFromCheckpoint);
    t.Method("QuitLevel", &GameManager::QuitLevel);
    t.Method("OverrideMusic", &GameManager::OverrideMusic);
    t.Method("ResumeMusic", &GameManager::ResumeMusic);
    t.Method("StopAllMusic", &GameManager::StopAllMusic);
    t.Method("RemoveAllMusicOverrides", &GameManager::RemoveAllMusicOverrides);
    t.Method("RestartMusic", &GameManager::RestartMusic);
    t.Method("SetNewMainMusic", &GameManager::SetNewMainMusic);
    t.Method("PausePauseableObjects", &GameManager::PausePauseableObjects);
    t.Method("ResumePauseableObjects", &GameManager::ResumePauseableObjects);
    t.Method("FallPauseableObjects", &GameManager::FallPauseableObjects);
    t.Method("ToggleCheckpoints", &GameManager::ToggleCheckpoints);
    t.Method("SetPimboPosition", &GameManager::SetPimboPosition);
    ReflectEndOfLevel(t);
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
    if (hideCursor) HideCursor();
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
    highScore = engine().prefs().GetInt(ProgressKeys::HighScore, 0);
    highestRank = LoadHighestRank();
    if (highestRank != PlayerRank::Default) ShowRankImage(highestRankImage, highestRank);
    ShowLevelName();
}

GameManager::PlayerRank GameManager::LoadHighestRank() const {
    const int stored = engine().prefs().GetInt(ProgressKeys::HighestPlayerRank(levelID), 0);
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
        require(static_cast<bool>(gameOverScreen), "gameOverScreen");
        require(!loseLifeSceneName.empty(), "loseLifeSceneName");
        for (size_t i = 0; i < greenCoins.size(); ++i)
            if (!greenCoins[i]) missing.push_back("greenCoins[" + std::to_string(i) + "]");
    }
    if (pausemenu && !isOptionsMenuLevel) {
        // The pause pages and their buttons; the options scene shows its own pages.
        require(static_cast<bool>(mainPauseMenu), "mainPauseMenu");
        require(static_cast<bool>(ResetPopUp), "ResetPopUp");
        require(static_cast<bool>(optionsPauseMenu), "optionsPauseMenu");
        require(static_cast<bool>(resumeButton), "resumeButton");
        require(static_cast<bool>(restartButton), "restartButton");
        require(static_cast<bool>(restartFromBeginningButton), "restartFromBeginningButton");
        require(static_cast<bool>(optionsButton), "optionsButton");
        require(static_cast<bool>(masterSlider), "masterSlider");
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

// --- score, coins, green coins and lives ---

void GameManager::AddCoin(int coinValue) {
    GlobalVariables::score += 100 * coinValue;
    GlobalVariables::coinCount += coinValue;
    if (GlobalVariables::coinCount >= 100) {
        GlobalVariables::coinCount -= 100;
        AddLives();
    }
    UpdateCoinsUI();
    UpdateScoreUI();
}

void GameManager::RemoveCoins(int coins) {
    GlobalVariables::coinCount -= coins;
    UpdateCoinsUI();
}

void GameManager::SetCoinCount(int count) {
    GlobalVariables::coinCount = count;
    UpdateCoinsUI();
}

int GameManager::GreenCoinIndex(const engine::GameObject* coin) const {
    if (!coin) return -1;
    for (size_t i = 0; i < greenCoins.size(); ++i) {
        if (greenCoins[i].get() == coin) return static_cast<int>(i);
    }
    return -1;
}

void GameManager::CollectGreenCoin(engine::GameObject* coin) {
    if (!coin) {
        engine::Log::Warning("CollectGreenCoin was called without a coin");
        return;
    }
    AddScorePoints(4000);
    const int index = GreenCoinIndex(coin);
    if (index < 0) {
        // Its number would be -1: no display image, a stray stored key, and a wrong all-collected count.
        engine::Log::Warning("Green coin '" + coin->name() +
                             "' is not in the level's green coins; it is not stored or counted");
        return;
    }
    collectedGreenCoinsInRun.push_back(HandleOf(coin));
    Remember(collectedInRunNumbers_, index);
    if (Holds(collectedNumbers_, index)) return;
    engine::Log::Info("Collecting green coin: " + coin->name());
    collectedGreenCoins.push_back(HandleOf(coin));
    Remember(collectedNumbers_, index);
    ShowGreenCoinCollected(index);
    if (auto* renderer = coin->GetComponent<engine::SpriteRenderer>()) renderer->SetAlpha(0.5f);
}

void GameManager::ShowGreenCoinCollected(int index) const {
    if (index < 0 || index >= static_cast<int>(greenCoinUIImages.size())) return;
    if (engine::Image* image = greenCoinUIImages[static_cast<size_t>(index)].get())
        image->sprite = collectedSprite;
}

void GameManager::Remember(std::vector<int>& numbers, int index) {
    if (!Holds(numbers, index)) numbers.push_back(index);
}

bool GameManager::Holds(const std::vector<int>& numbers, int index) {
    return std::find(numbers.begin(), numbers.end(), index) != numbers.end();
}

void GameManager::AddLives() {
    GlobalVariables::lives += 1;
    UpdateLivesUI();
    engine::Handle<engine::Graphic> target;
    if (GlobalVariables::infiniteLivesMode)
        target = infiniteLivesImage;
    else
        target = livesText;
    StartCoroutine(ColorPulse(target, targetColor, 0.5f));
}

engine::Routine GameManager::ColorPulse(engine::Handle<engine::Graphic> target, engine::Color targetColor,
                                        float duration) {
    if (!target) co_return;
    const engine::Color start = defaultColor;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!target) co_return;
        target->color = engine::Color::Lerp(start, targetColor, std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    if (!target) co_return;
    target->color = targetColor;
    co_await engine::Wait::Seconds(0.1f);
    elapsed = 0.0f;
    while (elapsed < duration) {
        if (!target) co_return;
        target->color = engine::Color::Lerp(targetColor, start, std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    if (target) target->color = start;
}

void GameManager::DecrementLives() {
    RemoveAllMusicOverrides();
    if (GlobalVariables::infiniteLivesMode) {
        SaveProgress();
        if (!LoaderLeavingScene()) ReloadScene();
        return;
    }
    GlobalVariables::lives -= 1;
    if (GlobalVariables::lives <= 0) {
        GameOver();
        return;
    }
    SaveProgress();
    if (!LoaderLeavingScene()) LoadLoseLifeScene();
}

bool GameManager::LoaderLeavingScene() const {
    // Only a transition that leaves this scene decides where the game goes; the fade back into this
    // level (just loaded) must not swallow the death's own scene change.
    const FadeInOutScene* loader = FadeInOutScene::Instance();
    return loader && loader->IsLeavingScene();
}

void GameManager::GameOver() {
    engine().prefs().Save();
    pauseable = false;
    if (engine::GameObject* screen = gameOverScreen.get()) {
        screen->SetActive(true);
    } else {
        engine::Log::Error(
            "GameManager on '" + gameObject().name() +
            "': required reference 'gameOverScreen' is not set; going back to the level select");
        FadeInOutScene::Request(engine(), GameOverScript::LevelSelectScene, true);
    }
    HideUI();
}

void GameManager::LoadLoseLifeScene() {
    if (loseLifeSceneName.empty()) {
        engine::Log::Error(
            "GameManager on '" + gameObject().name() +
            "': required 'loseLifeSceneName' is not set; the level reloads without the lives screen");
        ReloadScene();
        return;
    }
    engine().LoadScene(loseLifeSceneName);
}

void GameManager::ReloadScene() {
    engine().LoadScene(engine().scenes().activeSceneName());
}

void GameManager::ReloadSceneWithFade() {
    FadeInOutScene::Request(engine(), engine().scenes().activeSceneName(), true);
}

// --- stored progress and the saved run ---

void GameManager::SaveProgress() {
    if (GlobalVariables::checkpoint == -1) return;
    engine::PreferenceStore& prefs = engine().prefs();
    prefs.SetInt(ProgressKeys::SavedLives, GlobalVariables::lives);
    prefs.SetInt(ProgressKeys::SavedCoins, GlobalVariables::coinCount);
    for (size_t i = 0; i < greenCoins.size(); ++i) {
        const int index = static_cast<int>(i);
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
            if (!Holds(collectedNumbers_, index)) collectedGreenCoins.push_back(greenCoins[i]);
            Remember(collectedNumbers_, index);
            collectedGreenCoinsInRun.push_back(greenCoins[i]);
            Remember(collectedInRunNumbers_, index);
            if (coin) engine().Destroy(*coin);
            ShowGreenCoinCollected(index);
        }
    }
}

void GameManager::SaveCollectedCoins() {
    for (const int index : collectedNumbers_)
        engine().prefs().SetInt(ProgressKeys::CollectedCoin(index, levelID), 1);
}

void GameManager::UpdateHighScore() {
    if (GlobalVariables::score <= highScore) return;
    highScore = GlobalVariables::score;
    engine().prefs().SetInt(ProgressKeys::HighScore, highScore);
}

void GameManager::CheckGameCompletion() {
    const bool allCoins = collectedNumbers_.size() == greenCoins.size();
    if (allCoins) engine::Log::Info("All green coins collected");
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
    engine().prefs().SetInt(ProgressKeys::HighestPlayerRank(levelID), static_cast<int>(rank));
}

// --- pause menu ---

void GameManager::PauseGame() {
    // A second pause would take the lowered volume as the one to give back.
    if (!pausemenu || !pauseable || isPaused) return;
    isPaused = true;
    engine().time().SetTimeScale(0.0f);
    GlobalVariables::speedrunTimer.Stop();
    if (engine::AudioSource* source = MusicSource(currentlyPlayingMusic)) {
        originalVolume = source->volume;
        source->volume = originalVolume * 0.25f;
        lowered_ = currentlyPlayingMusic;
        volumeCaptured_ = true;
    }
    ShowCursor();
    SetPlayersTakingInput(false);
    pausemenu->SetActive(true);
    if (isOptionsMenuLevel) {
        CallOptionsHook("OnPause");
        return;
    }
    ResetPauseScreens();
    SelectIfSet(resumeButton);
}

void GameManager::ResumeGame() {
    isPaused = false;
    engine().time().SetTimeScale(1.0f);
    if (!stopTimer) GlobalVariables::speedrunTimer.Start();
    // Only a volume a pause lowered in this load goes back, and to the music it was taken from.
    if (volumeCaptured_) {
        if (engine::AudioSource* source = MusicSource(lowered_)) source->volume = originalVolume;
        volumeCaptured_ = false;
        lowered_.reset();
    }
    if (hideCursor) HideCursor();
    SetPlayersTakingInput(true);
    Show(pausemenu, false);
    if (isOptionsMenuLevel) {
        CallOptionsHook("OnResume");
        return;
    }
    ResetPauseScreens();
    for (const auto& page : disablingMenusOnResume) Show(page, false);
}

void GameManager::TogglePauseGame() {
    if (isPaused)
        ResumeGame();
    else
        PauseGame();
}

void GameManager::ResetPauseScreens() {
    // Every pause starts on the main page.
    Show(mainPauseMenu, true);
    Show(ResetPopUp, false);
    Show(optionsPauseMenu, false);
}

void GameManager::GoToMainPauseMenu() {
    Show(mainPauseMenu, true);
    Show(optionsPauseMenu, false);
    SelectIfSet(optionsButton);
}

void GameManager::OpenOptionsMenu() {
    Show(mainPauseMenu, false);
    Show(optionsPauseMenu, true);
    SelectIfSet(masterSlider);
}

void GameManager::Restart() {
    if (GlobalVariables::checkpoint == -1)
        RestartLevelFromBeginning();
    else
        GoToResetPopUp();
}

void GameManager::GoToResetPopUp() {
    SelectIfSet(restartFromBeginningButton);
    Show(ResetPopUp, true);
}

void GameManager::GoToMainMenufromReset() {
    SelectIfSet(restartButton);
    Show(ResetPopUp, false);
}

void GameManager::RestartLevelFromBeginning() {
    GlobalVariables::ResetForLevel();
    RemoveProgress();
    RemoveAllMusicOverrides();
    // Held, so the resume below does not restart the stopwatch; the reloaded level starts it from zero.
    stopTimer = true;
    ReloadScene();
    ResumeGame();
}

void GameManager::RestartLevelFromCheckpoint() {
    RemoveAllMusicOverrides();
    ReloadScene();
    ResumeGame();
}

void GameManager::QuitLevel() {
    engine().prefs().Save();
    DestroyGameMusic::DestroyGameMusicObjects(engine());
    ResumeGame();
    ShowCursor();
    pauseable = false;
    FadeInOutScene::Request(engine(), GameOverScript::LevelSelectScene, true);
}

void GameManager::CallOptionsHook(const std::string& hook) {
    // The options scene's own manager sits on this object; it is reached by name so this file does not
    // depend on the options pages.
    for (const auto& component : gameObject().components()) {
        if (component->TypeName() == "OptionsGameManager") {
            component->CallMethod(hook);
            return;
        }
    }
    engine::Log::Warning("GameManager on '" + gameObject().name() + "': no OptionsGameManager for " + hook);
}

void GameManager::SetPlayersTakingInput(bool taking) {
    for (const engine::Handle<PimboMovement>& entry : players_.All()) {
        PimboMovement* player = entry.get();
        if (!player) continue;
        if (taking) {
            player->EnableInputs();
        } else if (player->gameObject().activeInHierarchy()) {
            player->DisableInputs();
        }
    }
}

void GameManager::ShowCursor() {
    engine().display().SetCursor(true, false);
}

void GameManager::HideCursor() {
    // The on-screen controls need the pointer.
    if (!GlobalVariables::OnScreenControls) engine().display().SetCursor(false, true);
}

void GameManager::Show(const engine::Handle<engine::GameObject>& page, bool shown) {
    if (engine::GameObject* object = page.get()) object->SetActive(shown);
}

template <class S>
void GameManager::SelectIfSet(const engine::Handle<S>& selectable) {
    if (S* target = selectable.get()) target->Select();
}

// --- pauseable registry ---

void GameManager::RegisterPauseableObject(PauseableObject* object) {
    if (object) pauseableObjects.push_back(HandleOf(object));
}

void GameManager::UnregisterPauseableObject(PauseableObject* object) {
    const auto entry =
        std::find_if(pauseableObjects.begin(), pauseableObjects.end(),
                     [object](const engine::Handle<PauseableObject>& h) { return h.get() == object; });
    if (entry != pauseableObjects.end()) pauseableObjects.erase(entry);
}

template <class Op>
void GameManager::ForEachPauseable(Op op) {
    // A copy: an object may leave the registry while the list runs.
    const std::vector<engine::Handle<PauseableObject>> objects = pauseableObjects;
    for (const engine::Handle<PauseableObject>& entry : objects) {
        if (PauseableObject* object = entry.get()) op(*object);
    }
}

void GameManager::PausePauseableObjects() {
    ForEachPauseable([](PauseableObject& object) { object.Pause(); });
}

void GameManager::ResumePauseableObjects() {
    ForEachPauseable([](PauseableObject& object) { object.Resume(); });
}

void GameManager::FallPauseableObjects() {
    ForEachPauseable([](PauseableObject& object) { object.FallStraightDown(); });
}

// --- music ---

engine::AudioSource* GameManager::MusicSource(const engine::Handle<engine::GameObject>& music) {
    engine::GameObject* object = music.get();
    return object ? object->GetComponent<engine::AudioSource>() : nullptr;
}

void GameManager::SetMuted(const engine::Handle<engine::GameObject>& music, bool muted) {
    if (engine::AudioSource* source = MusicSource(music)) source->mute = muted;
}

void GameManager::OverrideMusic(engine::GameObject* o) {
    if (!o) {
        engine::Log::Warning("OverrideMusic was called without a music object");
        return;
    }
    SetMuted(currentlyPlayingMusic, true);
    musicOverrides.push_back(HandleOf(o));
    currentlyPlayingMusic = HandleOf(o);
}

void GameManager::ResumeMusic(engine::GameObject* o) {
    if (!o) return;
    const auto entry =
        std::find_if(musicOverrides.begin(), musicOverrides.end(),
                     [o](const engine::Handle<engine::GameObject>& h) { return h.get() == o; });
    if (entry == musicOverrides.end()) return;
    musicOverrides.erase(entry);
    if (currentlyPlayingMusic.get() != o) return;
    currentlyPlayingMusic = TopOfStackOrMain();
    SetMuted(currentlyPlayingMusic, false);
}

engine::Handle<engine::GameObject> GameManager::TopOfStackOrMain() {
    // An override removed without giving the music back cannot be heard again.
    std::erase_if(musicOverrides, [](const engine::Handle<engine::GameObject>& h) { return !h; });
    return musicOverrides.empty() ? music : musicOverrides.back();
}

void GameManager::StopAllMusic() {
    SetMuted(currentlyPlayingMusic, true);
    musicOverrides.clear();
    currentlyPlayingMusic = music;
}

void GameManager::RemoveAllMusicOverrides() {
    StopAllMusic();
    SetMuted(currentlyPlayingMusic, false);
}

void GameManager::RestartMusic() {
    if (engine::AudioSource* source = MusicSource(currentlyPlayingMusic)) source->Play();
}

void GameManager::SetNewMainMusic(engine::GameObject* m) {
    if (currentlyPlayingMusic == music) currentlyPlayingMusic = HandleOf(m);
    music = HandleOf(m);
}

// --- checkpoints ---

void GameManager::ToggleCheckpoints() {
    const std::vector<Checkpoint*> found = engine().FindObjectsOfType<Checkpoint>();
    checkpoints.clear();
    if (GlobalVariables::enableCheckpoints) {
        for (Checkpoint* checkpoint : found) checkpoints.push_back(HandleOf(checkpoint));
        for (Checkpoint* checkpoint : found) {
            checkpoint->EnableCheckpoint();
            engine::Log::Info("All checkpoints have been enabled");
        }
        return;
    }
    for (Checkpoint* checkpoint : found) {
        checkpoint->DisableCheckpoint();
        engine::Log::Info("All checkpoints have been disabled");
    }
}

int GameManager::GetCheckpointID(const Checkpoint* checkpoint) const {
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        if (checkpoints[i].get() == checkpoint) return static_cast<int>(i);
    }
    return -1;
}

void GameManager::SetPimboPosition() {
    const int index = GlobalVariables::checkpoint;
    if (!GlobalVariables::enableCheckpoints || index < 0 || index >= static_cast<int>(checkpoints.size()))
        return;
    Checkpoint* checkpoint = checkpoints[static_cast<size_t>(index)].get();
    if (!checkpoint) return;
    checkpoint->SetActive();
    if (engine::GameObject* player = engine().FindWithTag("Player")) {
        const engine::Vector2 spawn = checkpoint->SpawnPosition();
        player->transform().SetPosition({spawn.x, spawn.y, 0.0f});
    }
}

}  // namespace game
