/*
 * Keeps a list of music overrides on top of the level's main music and switches between them by
 * muting. OverrideMusic mutes the current track and adds a new one; ResumeMusic takes one out and,
 * if it was current, hands over to the newest one left or to the main music. currentlyPlayingMusic
 * names the track that the other methods mute, unmute or restart.
 */
#include "game/core/GameManager.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"

namespace game {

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
    // Only the current track hands over. With A and then B added, ResumeMusic(A) leaves B playing,
    // and a later ResumeMusic(B) goes straight to the main music.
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
    // The main music becomes current but is not unmuted here; RemoveAllMusicOverrides adds that
    // step.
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
    // Compared before music is replaced, while the old main track can still be recognised. An
    // active override stays current.
    if (currentlyPlayingMusic == music) currentlyPlayingMusic = HandleOf(m);
    music = HandleOf(m);
}

}  // namespace game
