#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

// Plays clips on the mixer: its own clip (play from the start, stop, pause, loop) and one-shots over it.
// Volume, pitch, mute and loop may be changed at any time and reach the sound within the frame. Muting
// keeps playback advancing. Switching the source off, deactivating or removing its object silences it.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool playOnAwake = true;
    // The mixer group by name; empty: straight to the master.
    std::string outputAudioMixerGroup;

    static void Reflect(TypeBuilder<AudioSource>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Its own clip from the start.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The clip once over whatever plays; nothing when no clip is given.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // True while its clip or a one-shot sounds; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position of its own clip in seconds.
    float time() const;
    void SetTime(float seconds);

    // A clip at a point at full volume on the mixer's point-clip group; it outlives any object.
    static void PlayClipAtPoint(Engine& engine, std::shared_ptr<const AudioClip> clip, Vector3 position,
                                float volume = 1.0f);

    // Pushes the current settings to the sounding voices (the mixer calls it every frame).
    void SyncVoices();

  private:
    AudioMixer& mixer() const;
    int Group() const;

    AudioMixer::VoiceId main_ = 0;
    struct OneShot {
        AudioMixer::VoiceId id;
        float scale;
    };
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    mutable bool warnedGroup_ = false;
};

}  // namespace engine
