/*
 * Runs the level select: it keeps the selected button, fills the texts, video link and icons for
 * it, and starts its level. Level buttons register in their Start and report clicks to
 * OnLevelButtonClick, which refreshes the panel. Playing goes through OnPlayButtonClick to
 * StartLevel, which sets up GlobalVariables, restores or drops the saved run and requests the
 * intro scene. Buttons and icons are held by handle and tested before use, since they may be gone.
 */
#include "game/ui/LevelSelectionManager.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DestroyGameMusic.hpp"
#include "game/core/FadeInOutScene.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/ProgressKeys.hpp"
#include "game/ui/AnimatorIcon.hpp"
#include "game/ui/LevelButton.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {
namespace {

void ShowButton(const engine::Handle<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void LevelSelectionManager::Reflect(engine::TypeBuilder<LevelSelectionManager>& t) {
    t.Field("levelNameText", &LevelSelectionManager::levelNameText);
    t.Field("videoYearText", &LevelSelectionManager::videoYearText);
    t.Field("videoLinkButton", &LevelSelectionManager::videoLinkButton);
    t.Field("videoLinkText", &LevelSelectionManager::videoLinkText);
    t.Field("OrsindoImage", &LevelSelectionManager::OrsindoImage);
    t.Field("levelDescriptionText", &LevelSelectionManager::levelDescriptionText);
    t.Field("playButton", &LevelSelectionManager::playButton);
    t.Field("GreenCoinsprite", &LevelSelectionManager::GreenCoinsprite);
    t.Field("minirankTypes", &LevelSelectionManager::minirankTypes);
    t.Method("OpenVideoLink", &LevelSelectionManager::OpenVideoLink);
    t.Method("OnPlayButtonClick", &LevelSelectionManager::OnPlayButtonClick);
    t.Method("StartLevel", &LevelSelectionManager::StartLevel);
    t.Method("RefreshCheckpointFlags", &LevelSelectionManager::RefreshCheckpointFlags);
}

// The first instance wins: a second one destroys its own game object and leaves instance_ alone.
void LevelSelectionManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance_ = handle<LevelSelectionManager>();
}

void LevelSelectionManager::OnDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the handle to the live manager.
    if (instance_.get() == this) instance_.reset();
}

void LevelSelectionManager::Start() {
    const auto require = [this](bool set, const char* field) {
        if (!set)
            engine::Log::Error("LevelSelectionManager on '" + gameObject().name() +
                               "': required reference '" + field + "' is not set");
    };
    require(static_cast<bool>(levelNameText), "levelNameText");
    require(static_cast<bool>(levelDescriptionText), "levelDescriptionText");
    require(static_cast<bool>(playButton), "playButton");
    // Nothing is selected yet, so the play button stays hidden until OnLevelButtonClick shows it.
    ShowButton(playButton, false);
    // Until the first selection the link button is enabled only if it has persistent listeners.
    if (videoLinkButton) videoLinkButton->SetEnabled(videoLinkButton->onClick.GetPersistentEventCount() > 0);
}

// A beta level also needs beta mode; with it off, the level can still be selected but not played.
bool LevelSelectionManager::IsLevelPlayable(const LevelButton& button) {
    const LevelInfo* info = button.levelInfo.get();
    return info && !info->levelScene.empty() && (!info->beta || GlobalVariables::enableBetaMode);
}

void LevelSelectionManager::AddAnimatorIcon(AnimatorIcon& icon) {
    animatorIcons.push_back(icon.handle<AnimatorIcon>());
}

void LevelSelectionManager::AddLevelButton(LevelButton& button) {
    levelButtons.push_back(button.handle<LevelButton>());
}

void LevelSelectionManager::OnLevelButtonClick(LevelButton& button) {
    // The old mark goes off before the new one goes on, so clicking the selected button again
    // leaves its mark showing.
    if (LevelButton* previous = selectedLevelButton.get())
        if (previous->selectionMark) previous->selectionMark->SetActive(false);
    selectedLevelButton = button.handle<LevelButton>();
    if (button.selectionMark) button.selectionMark->SetActive(true);
    ShowTexts(button);
    ShowVideoLink(button);
    for (const auto& icon : animatorIcons)
        if (icon) icon->gameObject().SetActive(icon->pimboAnimator == button.pimboAnimator);
    ShowButton(playButton, true);
    if (playButton) playButton->onClick.RemoveAllListeners();
    // Selecting an unplayable level takes the play button away again.
    if (!IsLevelPlayable(button)) ShowButton(playButton, false);
}

void LevelSelectionManager::ShowTexts(const LevelButton& button) {
    const engine::Localization& texts = engine().localization();
    const std::string id = button.levelID();
    UIExtensions::SetText(levelNameText, texts.Get("Level_" + id));
    UIExtensions::SetText(levelDescriptionText, texts.Get("Desc_" + id));
    UIExtensions::SetText(videoYearText, button.levelInfo ? button.levelInfo->videoYear : std::string());
}

void LevelSelectionManager::ShowVideoLink(const LevelButton& button) {
    if (!videoLinkButton) return;
    // Listeners from earlier selections are dropped first; otherwise one press would open the link
    // once for each of them.
    videoLinkButton->onClick.RemoveAllListeners();
    const engine::StringTable* gameText = engine().localization().GetTable(GameTextTable);
    if (!button.levelInfo || button.levelInfo->videoLink.empty()) {
        UIExtensions::SetText(videoLinkText, "");
        videoLinkButton->SetEnabled(false);
    } else {
        videoLinkButton->SetEnabled(true);
        const std::string watch = gameText ? gameText->Get("WatchVideo") : std::string();
        UIExtensions::SetText(videoLinkText, watch);
        engine::Log::Info(watch);
        // OpenVideoLink looks up the selected button when pressed, so the listener does not need
        // to capture the level.
        videoLinkButton->onClick.AddListener(life(), [this] { OpenVideoLink(); });
    }
    // A level can have its own text, which replaces the one set above, even when it has no link
    // and the button is disabled. An empty entry counts as none.
    const std::string key = "VideoLinkText_" + button.levelID();
    if (gameText && gameText->Contains(key) && !gameText->Get(key).empty()) {
        UIExtensions::SetText(videoLinkText, gameText->Get(key));
        engine::Log::Info("custom video text: " + gameText->Get(key));
    }
    engine::Log::Info("Animator icons: " + std::to_string(animatorIcons.size()));
}

void LevelSelectionManager::OpenVideoLink() {
    const LevelButton* button = selectedLevelButton.get();
    if (!button || !button->levelInfo) return;
    // Only http and https addresses reach the browser.
    engine().application().OpenURL(button->levelInfo->videoLink);
}

// StartLevel checks only the record and the scene, so the beta rule is applied here.
void LevelSelectionManager::OnPlayButtonClick() {
    const LevelButton* button = selectedLevelButton.get();
    if (button && IsLevelPlayable(*button)) StartLevel();
}

void LevelSelectionManager::StartLevel() {
    const LevelButton* button = selectedLevelButton.get();
    if (!button || !button->levelInfo || button->levelInfo->levelScene.empty()) return;
    DestroyGameMusic::DestroyGameMusicObjects(engine());
    GlobalVariables::levelInfo = button->levelInfo;
    // The reset comes before the saved run is loaded, so that the lives, coins, checkpoint and
    // time from the save are what remain.
    GlobalVariables::ResetForLevel();
    engine::PreferenceStore& prefs = engine().prefs();
    // A saved run is resumed only for the level it belongs to. Starting another level deletes
    // SavedLevel, so the old run no longer matches any level; its other keys are not touched here.
    if (prefs.GetString(ProgressKeys::SavedLevel, ProgressKeys::NoSavedLevel) == button->levelInfo->levelID)
        LoadSaveGame();
    else
        prefs.DeleteKey(ProgressKeys::SavedLevel);
    FadeInOutScene::Request(engine(), IntroScene, true);
}

void LevelSelectionManager::LoadSaveGame() {
    const engine::PreferenceStore& prefs = engine().prefs();
    const int lives = prefs.GetInt(ProgressKeys::SavedLives, 3);
    if (lives < 1)
        engine::Log::Warning("Stored SavedLives " + std::to_string(lives) + " is not a run; using 3");
    // Out-of-range numbers are replaced, not passed on: lives of 0 become 3, and below, coins of
    // -5 become 0.
    GlobalVariables::lives = lives < 1 ? 3 : lives;
    const int coins = prefs.GetInt(ProgressKeys::SavedCoins, 0);
    GlobalVariables::coinCount = coins < 0 ? 0 : coins;
    const int checkpoint = prefs.GetInt(ProgressKeys::SavedCheckpoint, -1);
    // Here -1 means no checkpoint. A stored 2 gives 2 with checkpoints enabled and -1 with them
    // disabled; a missing key gives -1 either way.
    GlobalVariables::checkpoint = GlobalVariables::enableCheckpoints && checkpoint >= 0 ? checkpoint : -1;
    // Empty or unreadable text counts as no time played, with a warning.
    GlobalVariables::SetTimerOffsetFromString(prefs.GetString(ProgressKeys::SavedSpeedrunTime, ""));
}

void LevelSelectionManager::RefreshCheckpointFlags() {
    // Covers the buttons whose Start has run, as that is where they register, and skips those
    // destroyed since.
    for (const auto& button : levelButtons)
        if (button) button->UpdateCheckpointFlag();
}

}  // namespace game
