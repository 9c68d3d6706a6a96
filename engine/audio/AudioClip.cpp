#include "engine/audio/AudioClip.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.hpp"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      rate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels == 2 ? 2 : 1),
      frames_(static_cast<int64_t>(samples.size()) / (channels == 2 ? 2 : 1)),
      data_(std::move(samples)) {}

float AudioClip::Sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames_) return 0.0f;
    const int c = channels_ == 2 ? (channel > 0 ? 1 : 0) : 0;
    return data_[static_cast<size_t>(frame * channels_ + c)];
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file,
                                               const std::string& shownPath) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &length)) {
        Log::Error("Sound '" + shownPath + "' could not be read: " + SDL_GetError());
        return nullptr;
    }
    const int channels = wav.channels >= 2 ? 2 : 1;
    if (length == 0 || !buffer) {
        SDL_FreeWAV(buffer);
        Log::Warning("Sound '" + shownPath + "' holds no samples; it plays as silence");
        return std::make_shared<AudioClip>(shownPath, wav.freq, channels, std::vector<float>{});
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), wav.freq) < 0) {
        SDL_FreeWAV(buffer);
        Log::Error("Sound '" + shownPath + "' has a format that cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    std::vector<Uint8> work(static_cast<size_t>(length) *
                            static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Sound '" + shownPath + "' could not be converted: " + SDL_GetError());
        return nullptr;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<float> samples(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(shownPath, wav.freq, channels, std::move(samples));
}

}  // namespace engine
