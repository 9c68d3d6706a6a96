#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/EngineModule.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {

class AudioSource;

// Our own mixer. Voices (a clip with its position, volume, pitch, loop, pause and mute) are summed into
// the SDL audio device from its callback; pitch resamples. Without a device (headless, or none found) a
// silent backend advances every voice by each frame's real time, so positions, clip ends and loops behave
// the same. Groups route voices and expose volumes in decibels; the listener's master volume scales all.
// Audio ignores the time scale. Content: audio/mixer.json
//   {"groups": [{"name": "Music", "exposed": "MusicVolume"}, {"name": "SFX", "exposed": "SFXVolume"}],
//    "pointClipGroup": "SFX"}
class AudioMixer : public EngineModule {
  public:
    using VoiceId = uint64_t;
    struct VoiceSettings {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        int group = -1;  // -1: straight to the master
    };

    explicit AudioMixer(Engine& engine);
    ~AudioMixer() override;
    int order() const override { return AudioOrder; }
    // The silent backend advances here, once per frame, by the frame's real time.
    void PollInput() override;

    bool hasDevice() const { return device_ != 0; }
    int outputRate() const { return rate_; }

    // --- voices ---
    VoiceId Play(const VoiceSettings& settings, double startSeconds = 0.0);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void Update(VoiceId id, float volume, float pitch, bool loop, bool mute);
    // Playing: exists, has not ended, not paused.
    bool IsPlaying(VoiceId id) const;
    bool Exists(VoiceId id) const;
    double Position(VoiceId id) const;
    void SetPosition(VoiceId id, double seconds);
    int voiceCount() const;

    // A clip played once at a point, at full volume, on the point-clip group, outliving any object.
    VoiceId PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume = 1.0f);

    // --- groups and master ---
    void SetGroups(const std::vector<std::pair<std::string, std::string>>& nameAndExposed,
                   const std::string& pointGroup);
    int FindGroup(const std::string& name) const;
    // Exposed group volumes in dB; false when no group exposes the name.
    bool SetFloat(const std::string& exposedName, float decibels);
    bool GetFloat(const std::string& exposedName, float& decibels) const;
    float masterVolume() const;
    void SetMasterVolume(float linear);
    // 10^(dB/20); below -80 dB (or -inf) is silence.
    static float DecibelsToGain(float decibels);

    // Sums `frames` stereo frames into out (interleaved, added to what is there) and advances the voices;
    // out may be nullptr to advance only.
    void Mix(float* out, int frames);

    void Register(AudioSource& source);

  private:
    struct Voice {
        VoiceId id;
        VoiceSettings settings;
        double position = 0.0;  // clip frames
        bool paused = false;
        bool ended = false;
    };
    struct Group {
        std::string name;
        std::string exposed;
        float decibels = 0.0f;
    };
    static void Callback(void* self, Uint8* stream, int len);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    float GroupGain(int group) const;
    void LoadSettings();
    void OpenDevice();

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Group> groups_;
    int pointGroup_ = -1;
    float master_ = 1.0f;
    VoiceId nextId_ = 1;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    std::vector<Handle<AudioSource>> sources_;
};

}  // namespace engine
