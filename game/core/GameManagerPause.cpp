/*
 * Runs the pause menu, the ways out of a level that start from it, and the registry of objects
 * that can be paused. PauseGame stops game time and the stopwatch, lowers the music and takes
 * input from the players, and ResumeGame undoes each of these. The restart and quit methods also
 * go through ResumeGame so that nothing of the pause stays behind. The registry is separate:
 * PauseGame does not touch it, and its three methods pass one call to each registered object that
 * still exists.
 */
#include "game/core/GameManager.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/DestroyGameMusic.hpp"
#include "game/core/FadeInOutScene.hpp"
#include "game/core/GameOverScript.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/core/PauseableObject.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

// --- pause menu ---

void GameManager::PauseGame() {
    // A second pause would take the lowered volume as the one to give back.
    if (!pausemenu || !pauseable || isPaused) return;
    isPaused = true;
    engine().time().SetTimeScale(0.0f);
    GlobalVariables::speedrunTimer.Stop();
    if (engine::AudioSource* source = MusicSource(currentlyPlayingMusic)) {
        // The volume drops to a quarter, so 0.8 becomes 0.2, and 0.8 is kept for the resume.
        originalVolume = source->volume;
        source->volume = originalVolume * 0.25f;
        // The source is remembered by handle because the current music can change before the
        // resume, as it does when a restart removes the overrides first.
        lowered_ = currentlyPlayingMusic;
        volumeCaptured_ = true;
    }
    ShowCursor();
    SetPlayersTakingInput(false);
    pausemenu->SetActive(true);
    // In the options level the pages belong to the OptionsGameManager, so the usual page reset and
    // button selection are skipped.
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
    // After StopTimer, or during a restart from the beginning, the stopwatch stays stopped.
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
    // A checkpoint of -1 means none was reached, so there is nothing to choose between and the
    // level restarts at once. Otherwise the pop-up opens first.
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
    // The stored run goes too, so the reloaded level does not find its coins and checkpoint again.
    RemoveProgress();
    RemoveAllMusicOverrides();
    // Held, so the resume below does not restart the stopwatch; the reloaded level starts it from zero.
    stopTimer = true;
    ReloadScene();
    ResumeGame();
}

void GameManager::RestartLevelFromCheckpoint() {
    // Unlike a restart from the beginning, this leaves the checkpoint, the score and the stored
    // run alone.
    RemoveAllMusicOverrides();
    ReloadScene();
    // Lifts the pause as well; otherwise the time scale would stay at zero after the reload.
    ResumeGame();
}

void GameManager::QuitLevel() {
    engine().prefs().Save();
    DestroyGameMusic::DestroyGameMusicObjects(engine());
    ResumeGame();
    // Has to follow ResumeGame, which hides the cursor when hideCursor is set.
    ShowCursor();
    // Keeps PauseGame from opening the menu again while the fade to the level select runs.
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
        // Inputs are given back to every player that still exists but taken only from active ones,
        // so a player deactivated during the pause does not keep its inputs disabled.
        if (taking) {
            player->EnableInputs();
        } else if (player->gameObject().activeInHierarchy()) {
            player->DisableInputs();
        }
    }
}

void GameManager::Show(const engine::Handle<engine::GameObject>& page, bool shown) {
    if (engine::GameObject* object = page.get()) object->SetActive(shown);
}

template <class S>
void GameManager::SelectIfSet(const engine::Handle<S>& selectable) {
    // With an empty handle the current selection stays as it is.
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
    // Removes one entry per call, so an object registered twice has to be unregistered twice.
    if (entry != pauseableObjects.end()) pauseableObjects.erase(entry);
}

template <class Op>
void GameManager::ForEachPauseable(Op op) {
    // A copy: an object may leave the registry while the list runs.
    const std::vector<engine::Handle<PauseableObject>> objects = pauseableObjects;
    for (const engine::Handle<PauseableObject>& entry : objects) {
        // Each handle is resolved at its turn, so an object destroyed by an earlier call is
        // skipped. One that was only unregistered meanwhile still gets the call, and one
        // registered meanwhile does not.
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

}  // namespace game
