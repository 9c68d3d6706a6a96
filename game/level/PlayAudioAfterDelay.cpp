#include "game/level/PlayAudioAfterDelay.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void PlayAudioAfterDelay::Reflect(engine::TypeBuilder<PlayAudioAfterDelay>& t) {
    t.Field("delay", &PlayAudioAfterDelay::delay);
}

void PlayAudioAfterDelay::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    StartCoroutine(PlayLater());
}

engine::Routine PlayAudioAfterDelay::PlayLater() {
    co_await engine::Wait::Seconds(delay);
    if (engine::AudioSource* source = audioSource.get()) source->Play();
}

}  // namespace game
