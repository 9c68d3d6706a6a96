/*
 * Mixes voices into stereo float output, driven either by SDL's audio thread through Callback or,
 * without a device, by PollInput once per frame. Both paths end in Mix, which advances each
 * running voice, adds it to the output if it can be heard, and removes those that ended. Game code
 * refers to voices by id, so an id whose voice is gone is simply not found. mutex_ stands between
 * the game thread and the audio thread for the voices, group volumes and master volume.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// The groups are in place before the device starts calling back. Headless runs never open one and
// stay on the silent backend.
AudioMixer::AudioMixer(Engine& engine) : EngineModule(engine) {
    LoadSettings();
    if (!engine.config().headless) OpenDevice();
}

// Closing the device ends the callbacks, which use `this`, before the members are destroyed. The
// subsystem is only released here if OpenDevice kept it.
AudioMixer::~AudioMixer() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioMixer::LoadSettings() {
    const auto file = engine().config().contentDir / "audio" / "mixer.json";
    std::error_code ec;
    // A missing settings file is no error: there are no groups, and sounds go straight to the
    // master.
    if (engine().config().contentDir.empty() || !std::filesystem::exists(file, ec)) return;
    std::ifstream in(file);
    // Groups are gathered in a local list first, so a fault anywhere in the file leaves groups_
    // untouched instead of half filled.
    try {
        const auto j = nlohmann::json::parse(in);
        std::vector<std::pair<std::string, std::string>> groups;
        for (const auto& g : j.at("groups"))
            groups.emplace_back(g.at("name").get<std::string>(), g.value("exposed", std::string()));
        SetGroups(groups, j.value("pointClipGroup", std::string()));
    } catch (const std::exception& e) {
        Log::Error("Audio mixer settings " + file.string() + ": " + JsonText::Clip(e.what(), 200) +
                   "; no groups");
    }
}

void AudioMixer::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "); sound is silent");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request. Format and channel count stay as asked, and
    // Callback depends on that when it treats the stream as stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        Log::Warning(std::string("The audio device could not be opened (") + SDL_GetError() +
                     "); sound is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Devices open paused, so the granted rate is stored before the first callback uses it to
    // compute its step.
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

void AudioMixer::Callback(void* self, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * 2);
    // Mix adds to what is in the buffer, so it has to start at zero.
    std::fill(out, out + frames * 2, 0.0f);
    mixer->Mix(out, frames);
}

void AudioMixer::PollInput() {
    // Sources push their current settings; the silent backend then plays the frame's real time.
    auto list = sources_;
    // The list is rebuilt from the handles that still resolve, which is how destroyed sources drop
    // out without unregistering.
    sources_.clear();
    for (const auto& h : list) {
        if (AudioSource* s = h.get()) {
            s->SyncVoices();
            sources_.push_back(h);
        }
    }
    if (device_) return;
    // A frame of 1/60 s at 48000 Hz advances the voices by 800 output frames.
    const double frames = static_cast<double>(engine().time().unscaledDeltaTime()) * rate_;
    if (frames > 0.0) Mix(nullptr, static_cast<int>(std::lround(frames)));
}

void AudioMixer::Register(AudioSource& source) {
    sources_.push_back(HandleOf(&source));
}

// --- voices ---

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    // Both versions of Find expect the caller to hold mutex_, and the pointer is good only while
    // it is held, since voices_ may reallocate or shrink afterwards.
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::Play(const VoiceSettings& settings, double startSeconds) {
    // 0 means "no voice"; real ids start at 1. Refusing null and empty clips here lets the other
    // methods use a voice's clip unchecked.
    if (!settings.clip || settings.clip->samples() == 0) return 0;
    std::lock_guard lock(mutex_);
    // Positions count clip frames, not output frames: 0.5 s into a 44100 Hz clip is 22050. A
    // negative start becomes 0.
    Voice v{nextId_++, settings, std::max(0.0, startSeconds) * settings.clip->frequency(), false, false};
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

// These four settings can change while a voice sounds; its clip and group stay as they were at
// Play. The next Mix picks the new values up.
void AudioMixer::Update(VoiceId id, float volume, float pitch, bool loop, bool mute) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->settings.volume = volume;
        v->settings.pitch = pitch;
        v->settings.loop = loop;
        v->settings.mute = mute;
    }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended && !v->paused;
}

// Unlike IsPlaying this stays true for a paused voice, so a source can tell paused from finished.
bool AudioMixer::Exists(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended;
}

double AudioMixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->position / v->settings.clip->frequency() : 0.0;
}

void AudioMixer::SetPosition(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        const double frames = static_cast<double>(v->settings.clip->samples());
        // Seeking to the end or past it lands exactly on the length; the next Mix of an unpaused
        // voice then ends it, or wraps it if it loops.
        v->position = std::clamp(seconds * v->settings.clip->frequency(), 0.0, frames);
    }
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

AudioMixer::VoiceId AudioMixer::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position,
                                                float volume) {
    (void)position;  // no distance attenuation or panning
    // The voice shares ownership of the clip, so it plays on even if the caller lets go of it.
    VoiceSettings s;
    s.clip = std::move(clip);
    s.volume = volume;
    s.group = pointGroup_;
    return Play(s);
}

// --- groups ---

void AudioMixer::SetGroups(const std::vector<std::pair<std::string, std::string>>& nameAndExposed,
                           const std::string& pointGroup) {
    // Replacing the groups resets their volumes to 0 dB. Voices store a group index, so one
    // already sounding follows whatever group now has that index. An unknown point group leaves
    // -1, the master.
    std::lock_guard lock(mutex_);
    groups_.clear();
    for (const auto& [name, exposed] : nameAndExposed) groups_.push_back({name, exposed, 0.0f});
    pointGroup_ = -1;
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == pointGroup) pointGroup_ = static_cast<int>(i);
}

int AudioMixer::FindGroup(const std::string& name) const {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::SetFloat(const std::string& exposedName, float decibels) {
    std::lock_guard lock(mutex_);
    for (Group& g : groups_) {
        // A group without an exposed name can't be reached, not even by asking for an empty name.
        if (!g.exposed.empty() && g.exposed == exposedName) {
            g.decibels = decibels;
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(const std::string& exposedName, float& decibels) const {
    std::lock_guard lock(mutex_);
    for (const Group& g : groups_) {
        if (!g.exposed.empty() && g.exposed == exposedName) {
            decibels = g.decibels;
            return true;
        }
    }
    return false;
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::SetMasterVolume(float linear) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(linear, 0.0f, 1.0f);
}

float AudioMixer::DecibelsToGain(float decibels) {
    // -20 dB gives 0.1 and -6 dB about 0.5. Exactly -80 dB still gives 0.0001; only values below
    // it are cut to zero.
    if (std::isnan(decibels) || decibels < -80.0f) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

// Mix calls this with mutex_ held. The mutex isn't recursive, so locking here would deadlock.
float AudioMixer::GroupGain(int group) const {
    if (group < 0 || group >= static_cast<int>(groups_.size())) return 1.0f;
    return DecibelsToGain(groups_[static_cast<size_t>(group)].decibels);
}

// --- mixing ---

void AudioMixer::Mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.paused || v.ended) continue;
        const AudioClip& clip = *v.settings.clip;
        const double length = static_cast<double>(clip.samples());
        // Clip frames per output frame: a 44100 Hz clip on a 48000 Hz device at pitch 1 steps
        // 0.91875. A negative pitch counts as 0 and holds the voice in place.
        const double step = static_cast<double>(clip.frequency()) / rate_ * std::max(0.0f, v.settings.pitch);
        const bool audible = out && !v.settings.mute;
        const float gain = audible ? v.settings.volume * GroupGain(v.settings.group) * master_ : 0.0f;
        if (!audible || gain <= 0.0f) {
            // Silent voices still move on, so they come back where they would have been.
            v.position += step * frames;
            // The whole block is skipped at once and may span several loops, hence fmod: position
            // 350 in a clip of 100 frames becomes 50.
            if (v.position >= length) {
                if (v.settings.loop && length > 0.0)
                    v.position = std::fmod(v.position, length);
                else
                    v.ended = true;
            }
            continue;
        }
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.settings.loop) {
                    v.ended = true;
                    break;
                }
                // Subtracting the length instead of going to 0 keeps the fraction, so the loop
                // stays in step: 100.4 in a clip of 100 frames continues at 0.4.
                v.position -= length;
            }
            // Linear interpolation between neighbouring frames: position 10.25 takes three
            // quarters of frame 10 and one quarter of frame 11.
            const auto f = static_cast<int64_t>(v.position);
            const float t = static_cast<float>(v.position - static_cast<double>(f));
            // The last frame blends into the first when looping, which avoids a jump at the seam;
            // otherwise it blends with itself.
            const int64_t next = f + 1 < clip.samples() ? f + 1 : (v.settings.loop ? 0 : f);
            const float l = clip.Sample(f, 0) + (clip.Sample(next, 0) - clip.Sample(f, 0)) * t;
            const float r = clip.Sample(f, 1) + (clip.Sample(next, 1) - clip.Sample(f, 1)) * t;
            out[i * 2] += l * gain;
            out[i * 2 + 1] += r * gain;
            v.position += step;
        }
    }
    // Erasing waits until the loop over voices_ is done. From here on Exists is false for these
    // ids.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ended; }),
                  voices_.end());
    if (out) {
        // Clamped only after all voices are summed: 0.8 + 0.7 goes out as 1.0.
        for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace engine
