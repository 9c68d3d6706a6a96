/*
 * Controls sounds on the mixer through voice ids: one main voice for the source's own clip and a
 * list of one-shots. The public fields are plain data; they are read when a sound starts and
 * pushed again by SyncVoices, which the mixer calls each frame for registered sources. SyncVoices
 * also forgets ids whose voices have ended, so a stored id may be stale until then, and the mixer
 * ignores it.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("mute", &AudioSource::mute);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
}

AudioMixer& AudioSource::mixer() const {
    return engine().Module<AudioMixer>();
}

void AudioSource::Awake() {
    // The mixer keeps a handle, not ownership. Without this, field changes would not reach voices
    // already playing.
    mixer().Register(*this);
}

void AudioSource::OnEnable() {
    // This applies each time the source is enabled, so switching it off and on restarts the clip.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

int AudioSource::Group() const {
    if (outputAudioMixerGroup.empty()) return -1;
    const int g = mixer().FindGroup(outputAudioMixerGroup);
    // Group runs for each sound started, so the warning is given once per source. The -1 returned
    // sends the sound straight to the master.
    if (g < 0 && !warnedGroup_) {
        warnedGroup_ = true;
        Log::Warning("Audio source on " + gameObject().name() + ": no mixer group '" + outputAudioMixerGroup +
                     "'");
    }
    return g;
}

void AudioSource::Play() {
    // Only the main voice is replaced; one-shots keep sounding.
    if (main_) mixer().Stop(main_);
    main_ = 0;
    paused_ = false;
    if (!clip) return;
    AudioMixer::VoiceSettings s{clip, volume, pitch, loop, mute, Group()};
    // The mixer returns 0 for a clip without samples, which main_ also uses for "nothing playing".
    main_ = mixer().Play(s);
}

void AudioSource::Stop() {
    AudioMixer& m = mixer();
    if (main_) m.Stop(main_);
    main_ = 0;
    for (const OneShot& o : oneShots_) m.Stop(o.id);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    AudioMixer& m = mixer();
    if (main_) m.SetPaused(main_, true);
    for (const OneShot& o : oneShots_) m.SetPaused(o.id, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    AudioMixer& m = mixer();
    if (main_) m.SetPaused(main_, false);
    for (const OneShot& o : oneShots_) m.SetPaused(o.id, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioMixer::VoiceSettings s{oneShot, volume * volumeScale, pitch, false, mute, Group()};
    // The scale is kept beside the id so later volume changes can be combined with it: volume 0.5
    // and scale 0.4 play at 0.2.
    if (const auto id = mixer().Play(s)) oneShots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    AudioMixer& m = mixer();
    if (main_ && m.IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& o) { return m.IsPlaying(o.id); });
}

float AudioSource::time() const {
    // Falls back to 0 once the clip has ended and its voice is gone.
    return main_ ? static_cast<float>(mixer().Position(main_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (main_) mixer().SetPosition(main_, seconds);
}

void AudioSource::PlayClipAtPoint(Engine& engine, std::shared_ptr<const AudioClip> clip, Vector3 position,
                                  float volume) {
    engine.Module<AudioMixer>().PlayClipAtPoint(std::move(clip), position, volume);
}

void AudioSource::SyncVoices() {
    AudioMixer& m = mixer();
    if (main_) {
        // Exists, not IsPlaying, because a paused voice must keep its id to be resumed.
        if (m.Exists(main_))
            m.Update(main_, volume, pitch, loop, mute);
        else
            main_ = 0;
    }
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return !m.Exists(o.id); }),
        oneShots_.end());
    for (const OneShot& o : oneShots_) m.Update(o.id, volume * o.scale, pitch, false, mute);
}

}  // namespace engine
