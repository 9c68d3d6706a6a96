/*
 * Sets up a level and runs its clock, with one registered manager at a time. Awake registers the
 * manager, Start resets the shared flags, loads the level record and stored progress and then
 * fills the display, and Update handles rank, pause and countdown each frame. Run-wide values such
 * as lives, coins and checkpoint live in GlobalVariables and outlast the scene, while the clock
 * and totals belong to the manager. Missing references are reported once at the start and the
 * steps that need them are guarded.
 */
#include "game/core/GameManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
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
#include "game/core/Checkpoint.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/PauseableObject.hpp"
#include "game/core/ProgressKeys.hpp"
#include "game/level/Coin.hpp"
#include "game/level/QuestionBlock.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

// Binds the editable fields and the methods that can be called by name. A string here is the
// outside name of a member, so changing one breaks data that uses the old name.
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
    // The first manager keeps the handle. A second one has its own object destroyed and leaves
    // instance_ untouched.
    if (!instance_) {
        instance_ = HandleOf(this);
    } else if (instance_.get() != this) {
        engine::Log::Warning("Destroying duplicate GameManager instance");
        engine().Destroy(gameObject());
    }
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    // Leaving the options page puts the selection back on the button that opened it, which needs
    // both buttons to be set.
    if (optionsBackButton && optionsButton) {
        // The handle, not the manager, is kept by the button's list, so the listener never outlives its
        // target.
        optionsBackButton->onClick.AddListener([target = optionsButton] {
            if (engine::Button* button = target.get()) button->Select();
        });
    }
}

// The pause action listens only while the manager is enabled; OnDisable is the counterpart.
void GameManager::OnEnable() {
    if (pauseAction) pauseAction->Enable();
}

void GameManager::OnDisable() {
    if (pauseAction) pauseAction->Disable();
}

void GameManager::OnDestroy() {
    // The destruction of a duplicate must not unregister the manager in use.
    if (instance_.get() == this) instance_.reset();
}

// Static members outlive any manager, so this puts them back to the state before the first one:
// none registered, not paused, pausing allowed.
void GameManager::ResetStatics() {
    instance_.reset();
    isPaused = false;
    pauseable = true;
}

// --- first frame ---

void GameManager::Start() {
    // Runs first, so the log names missing references before any later step skips its work because
    // of them.
    ValidateReferences();
    // These flags are shared by all managers and may still hold the last scene's values. They must
    // be reset before the PauseGame call below, or the options scene would lose its pause.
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
    // Must come before the next line, which dereferences levelInfo without a test.
    MakeTestLevelRecordIfNone();
    levelID = GlobalVariables::levelInfo->levelID;
    engine::Log::Info("Current level ID: " + levelID);
    // Needs levelID, which is part of the key of the stored rank and of the level's name. The
    // options scene has no progress of its own to read.
    if (!isOptionsMenuLevel) ReadStoredProgress();
    // Cleared before UpdateCoinsUI below, so the display does not start with the coins of an
    // earlier try.
    if (!saveCoinsAfterDeath) GlobalVariables::coinCount = 0;
    GetTotalCoins();
    currentRank = PlayerRank::Default;
    ShowSprite(currentRankImage, questionsprite);
    // The display is filled only now, when the stored progress and the coin count have their final
    // starting values.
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
    // Comes last so that the timer label ends up hidden whatever the steps above did to it.
    if (GlobalVariables::stopTimeLimit) ApplyNoTimeLimitLook();
}

// Lets a scene run when no level was chosen beforehand. An existing record is kept; in a new one,
// fields not set here keep the defaults of LevelInfo.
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
    // A stored number outside the enum would become a rank with no name, so it is refused before
    // the cast. The test relies on Default being the lowest value and S the highest.
    if (stored < static_cast<int>(PlayerRank::Default) || stored > static_cast<int>(PlayerRank::S)) {
        engine::Log::Warning("Stored best rank " + std::to_string(stored) + " of level " + levelID +
                             " is not a rank; shown as none");
        return PlayerRank::Default;
    }
    return static_cast<PlayerRank>(stored);
}

// Looks the text up anew on each call, and Update calls it every frame, so a change of language
// reaches the label without a reload. The level "test" uses the key "Level_test".
void GameManager::ShowLevelName() {
    if (engine::Text* label = levelNameText.get())
        label->text = engine().localization().Get("Level_" + levelID);
}

void GameManager::ApplyNoTimeLimitLook() {
    if (engine::Text* label = timerText.get()) label->gameObject().SetActive(false);
    if (engine::Image* image = infiniteTimeImage.get()) image->gameObject().SetActive(true);
}

// Collects all the gaps first and logs one line for each, so a single run shows everything that is
// unset. It changes nothing and does not stop the level.
void GameManager::ValidateReferences() const {
    std::vector<std::string> missing;
    const auto require = [&missing](bool present, const char* field) {
        if (!present) missing.emplace_back(field);
    };
    // The rank runs in the options scene too.
    require(static_cast<bool>(currentRankImage), "currentRankImage");
    require(static_cast<bool>(highestRankImage), "highestRankImage");
    require(questionsprite != nullptr, "questionsprite");
    // Counts entries only; a list of five with empty places passes.
    require(rankTypes.size() >= 5, "rankTypes");
    // The options scene needs the label only without a time limit, because ApplyNoTimeLimitLook
    // runs there too.
    if (!isOptionsMenuLevel || GlobalVariables::stopTimeLimit)
        require(static_cast<bool>(timerText), "timerText");
    if (!isOptionsMenuLevel) {
        require(static_cast<bool>(infiniteTimeImage), "infiniteTimeImage");
        require(static_cast<bool>(livesText), "livesText");
        require(static_cast<bool>(infiniteLivesImage), "infiniteLivesImage");
        require(static_cast<bool>(coinText), "coinText");
        require(static_cast<bool>(highScoreText), "highScoreText");
        require(static_cast<bool>(scoreText), "scoreText");
        // Each green coin needs an image of its own: three coins with two images are reported,
        // while spare images are accepted. With no coins, neither the images nor the collected
        // sprite are needed.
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
    // A level without a pause menu needs none of its pages or buttons, so they are checked only
    // when the menu is set.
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
    // The name and the checkpoint indicator come before the returns below, so they stay current
    // when the time is up and during a pause.
    ShowLevelName();
    if (CheckpointIndicator) CheckpointIndicator->SetActive(GlobalVariables::checkpoint != -1);
    // Once the time is up, the rank, the pause button and the clock no longer run.
    if (isTimeUp) return;
    UpdateRank();
    if (GlobalVariables::SpeedrunMode) UpdateSpeedrunTimerUI();
    // Handled before the isPaused test below, so a pause that begins in this frame already holds
    // back the clock.
    if (PausePressed() && PauseAllowedHere()) TogglePauseGame();
    UpdatePlushies();
    // Each of the three stops the countdown alone: no time limit, a paused game or a stopped
    // timer. The work above goes on in all three cases.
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

// One step of the countdown. The order matters: the time is lowered and shown first, and the
// limits are then tested against the new value.
void GameManager::RunTimer() {
    currentTime -= engine().time().deltaTime();
    UpdateTimerUI();
    // Tests for equality, so only a count of exactly maxLives becomes 99; higher and lower counts
    // stay as they are.
    if (GlobalVariables::lives == maxLives) GlobalVariables::lives = 99;
    // Clearing timesRunning keeps the warning from starting again in each frame below 100. A step
    // from 100.01 to 99.99 sets it off, and a level that starts with 90 seconds gives it in its
    // first running frame.
    if (currentTime <= 100.0f && timesRunning) {
        PlayTimeWarning();
        timesRunning = false;
    }
    // A frame of 0.05 seconds with 0.01 left gives -0.04, which is set to 0. From the next frame
    // on, isTimeUp makes Update return before it gets here.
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
    // Without an audio source the warning is silent, and RunTimer still counts it as given.
    if (!source) return;
    source->clip = timeWarning;
    source->PlayOneShot(timeWarning);
}

bool GameManager::PausePressed() const {
    // A missing action reads as not pressed, so such a level cannot be paused by this input.
    return pauseAction && pauseAction->WasPressedThisFrame();
}

bool GameManager::PauseAllowedHere() const {
    // In a normal level this is true at once; OptionsAllowPause is asked only in the options
    // scene.
    return !isOptionsMenuLevel || OptionsAllowPause();
}

// --- coins of the level ---

void GameManager::GetTotalCoins() {
    // Starts from zero so that repeated calls do not add up. Objects created later are counted
    // only by a further call.
    totalCoins = 0;
    for (const QuestionBlock* block : engine().FindObjectsOfType<QuestionBlock>()) {
        // Only a block with no items of its own that is not a brick counts, as one coin. Three
        // such blocks and two loose coins worth 1 and 10 make a total of 14.
        if (block->spawnableItems.empty() && !block->brickBlock) totalCoins += 1;
    }
    for (const Coin* coin : engine().FindObjectsOfType<Coin>()) totalCoins += coin->GetCoinValue();
}

// --- players ---

void GameManager::SetPlayer(PimboMovement* player, int playerNumber) {
    // A negative number is refused with a warning, and the players already registered stay
    // unchanged.
    if (ValidPlayerNumber(playerNumber)) players_.Set(player, playerNumber);
}

bool GameManager::ValidPlayerNumber(int playerNumber) {
    // Zero is a valid number, and there is no upper limit here.
    if (playerNumber >= 0) return true;
    engine::Log::Warning("A player cannot register under number " + std::to_string(playerNumber));
    return false;
}

}  // namespace game
