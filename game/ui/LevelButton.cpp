/*
 * Shows one level's saved progress on its button and passes presses on to the level selection
 * manager. Start registers the button with the manager and then, if the level has a scene, reads
 * the preference store for the marks, coins, checkpoint flag and rank. Later only
 * UpdateCheckpointFlag reads the store again. A click selects the level and brings in its picture
 * and colours; a double click asks the manager to start whichever level is selected.
 */
#include "game/ui/LevelButton.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/ProgressKeys.hpp"
#include "game/ui/LevelSelectionManager.hpp"
#include "game/ui/SettingsKeys.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {
// audioSource is not registered here, as Start takes it from the button's own object.
void LevelButton::Reflect(engine::TypeBuilder<LevelButton>& t) {
    t.Field("levelInfo", &LevelButton::levelInfo);
    t.Field("selectionMark", &LevelButton::selectionMark);
    t.Field("completeLevelMark", &LevelButton::completeLevelMark);
    t.Field("perfectLevelMark", &LevelButton::perfectLevelMark);
    t.Field("checkpointFlag", &LevelButton::checkpointFlag);
    t.Field("obtainedRank", &LevelButton::obtainedRank);
    t.Field("greenCoinListImages", &LevelButton::greenCoinListImages);
    t.Field("pimboAnimator", &LevelButton::pimboAnimator);
    t.Field("levelImageData", &LevelButton::levelImageData);
    t.Field("GreenCoinsprite", &LevelButton::GreenCoinsprite);
    t.Field("minirankTypes", &LevelButton::minirankTypes);
    t.Method("OnClick", &LevelButton::OnClick);
    t.Method("OnDoubleClick", &LevelButton::OnDoubleClick);
    t.Method("UpdateCheckpointFlag", &LevelButton::UpdateCheckpointFlag);
}

std::string LevelButton::levelID() const {
    return levelInfo ? levelInfo->levelID : std::string();
}

void LevelButton::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    // Instance() is filled by the manager's Awake, so that must have run before this.
    if (LevelSelectionManager* manager = LevelSelectionManager::Instance())
        manager->AddLevelButton(*this);
    else
        engine::Log::Error("LevelButton on '" + gameObject().name() + "': no level select in the scene");
    if (!levelInfo)
        engine::Log::Error("LevelButton on '" + gameObject().name() +
                           "': required reference 'levelInfo' is not set; shown as not available");
    ShowStoredProgress();
}

// Without a record or a scene the coin images are hidden and no preference is read.
void LevelButton::ShowStoredProgress() {
    if (!levelInfo || levelInfo->levelScene.empty()) {
        for (const auto& image : greenCoinListImages)
            if (image) image->gameObject().SetActive(false);
        return;
    }
    const engine::PreferenceStore& prefs = engine().prefs();
    const std::string& id = levelInfo->levelID;
    // A perfect run outranks a completed one, so at most one of the two marks is switched on.
    if (prefs.GetInt(ProgressKeys::LevelPerfect(id), 0) == 1)
        UIExtensions::SetActive(perfectLevelMark, true);
    else if (prefs.GetInt(ProgressKeys::LevelCompleted(id), 0) == 1)
        UIExtensions::SetActive(completeLevelMark, true);
    ShowGreenCoins();
    UIExtensions::SetActive(checkpointFlag, prefs.GetString(ProgressKeys::SavedLevel, "") == id &&
                                                prefs.GetInt(SettingsKeys::CheckpointsKey, 0) == 1);
    ShowRank();
}

void LevelButton::ShowGreenCoins() {
    if (GreenCoinsprite.empty()) {
        engine::Log::Error("LevelButton on '" + gameObject().name() +
                           "': required field 'GreenCoinsprite' is empty; green coins are not shown");
        return;
    }
    const engine::PreferenceStore& prefs = engine().prefs();
    for (int i = 0; i < 3; ++i) {
        const std::string key = ProgressKeys::CollectedCoin(i, levelInfo->levelID);
        int value = prefs.GetInt(key, 0);
        // The value is used as an index into the sprites: with two sprites, 0 and 1 pass, while 2
        // or -1 is logged and becomes 0.
        if (value < 0 || value >= static_cast<int>(GreenCoinsprite.size())) {
            engine::Log::Warning("Stored " + key + " = " + std::to_string(value) +
                                 " is not a green coin state; shown as not collected");
            value = 0;
        }
        // The image list may be shorter than three or hold empty handles.
        if (i >= static_cast<int>(greenCoinListImages.size()) || !greenCoinListImages[i]) continue;
        greenCoinListImages[i]->sprite = GreenCoinsprite[value];
    }
}

// Ranks are stored from 1 while the sprites start at 0: with five sprites, rank 5 takes index 4,
// and rank 6 is logged and not shown. Below 1, which includes the -1 read for a missing key, the
// method returns without a log line.
void LevelButton::ShowRank() {
    const std::string key = ProgressKeys::HighestPlayerRank(levelInfo->levelID);
    const int rank = engine().prefs().GetInt(key, -1);
    if (rank < 1) return;
    if (rank > static_cast<int>(minirankTypes.size())) {
        engine::Log::Warning("Stored " + key + " = " + std::to_string(rank) + " is not a rank; none shown");
        return;
    }
    if (!obtainedRank) return;
    obtainedRank->SetActive(true);
    if (auto* image = obtainedRank->GetComponent<engine::Image>()) image->sprite = minirankTypes[rank - 1];
}

// Both keys count: a saved level without a checkpoint hides the flag again.
void LevelButton::UpdateCheckpointFlag() {
    const engine::PreferenceStore& prefs = engine().prefs();
    UIExtensions::SetActive(checkpointFlag, levelInfo && prefs.HasKey(ProgressKeys::SavedCheckpoint) &&
                                                prefs.GetString(ProgressKeys::SavedLevel, "") == levelID());
}

void LevelButton::OnClick() {
    if (LevelSelectionManager* manager = LevelSelectionManager::Instance())
        manager->OnLevelButtonClick(*this);
    // The fade lasts half a second and its routines run on this button.
    levelImageData.UpdateLevelImageAndColors(0.5f, *this);
}

void LevelButton::OnDoubleClick() {
    LevelSelectionManager* manager = LevelSelectionManager::Instance();
    if (!manager) return;
    // This starts the manager's selected level, so OnClick has to have selected this button first.
    manager->OnPlayButtonClick();
    if (LevelSelectionManager::IsLevelPlayable(*this))
        if (engine::AudioSource* source = audioSource.get()) source->Play();
}

}  // namespace game
