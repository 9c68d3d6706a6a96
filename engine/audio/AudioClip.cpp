/*
 * Decodes a WAV file into interleaved float samples and reads them back one at a time. LoadFile
 * pulls the whole file into memory, checks its chunk lengths before SDL parses it, then has SDL
 * convert the result to mono or stereo floats. Failures are logged and give a null pointer, while
 * a readable file without samples still gives a clip, one of zero frames.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.hpp"

namespace engine {

// The frame count is taken from the vector before data_ moves it away, which relies on frames_
// being declared ahead of data_. Integer division drops an incomplete last frame: 5 stereo floats
// make 2 frames. A rate of zero or less becomes 44100, so callers can divide by it.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      rate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels == 2 ? 2 : 1),
      frames_(static_cast<int64_t>(samples.size()) / (channels == 2 ? 2 : 1)),
      data_(std::move(samples)) {}

// Stereo frame 3, channel 1 reads index 3 * 2 + 1 = 7. A mono clip gives its one channel whatever
// channel is asked for.
float AudioClip::Sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames_) return 0.0f;
    const int c = channels_ == 2 ? (channel > 0 ? 1 : 0) : 0;
    return data_[static_cast<size_t>(frame * channels_ + c)];
}

namespace {

// The caller must make sure four bytes exist from `at`. Going through uint8_t stops bytes of 0x80
// and above from sign-extending over the higher ones; bytes 10 01 00 00 (hex) give 16 + 256 = 272.
uint32_t LittleEndian32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return v;
}

// SDL takes a data chunk's stated length on trust and allocates it whole, so a file of a few bytes could ask
// for gigabytes: "" when the chunks fit in the file, else the reason.
std::string CheckChunks(const std::string& bytes) {
    // SDL also reads a file that starts at "WAVE", with no RIFF header.
    size_t first = 0;
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0)
        first = 12;
    else if (bytes.size() >= 4 && bytes.compare(0, 4, "WAVE") == 0)
        first = 4;
    else
        return {};  // SDL names the fault
    // Each chunk is a 4-byte name and a 4-byte length, then its content; fewer than 8 bytes left
    // ends the walk.
    for (size_t at = first; at + 8 <= bytes.size();) {
        const uint64_t length = LittleEndian32(bytes, at + 4);
        const uint64_t room = bytes.size() - (at + 8);
        if (length > room) {
            if (bytes.compare(at, 4, "data") == 0)
                return "its data chunk claims " + std::to_string(length) + " bytes, the file holds " +
                       std::to_string(room);
            // Another kind of chunk that overruns the file is left for SDL to judge.
            return {};
        }
        // Chunks are padded to an even size, so a length of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<size_t>(length) + static_cast<size_t>(length & 1u);
    }
    return {};
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file,
                                               const std::string& shownPath) {
    std::ifstream in(file, std::ios::binary);
    std::string fileBytes;
    if (in.is_open()) fileBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // SDL_RWFromConstMem takes its size as an int, hence the upper limit.
    if (!in.is_open() || in.bad() || fileBytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("Sound '" + shownPath + "' could not be read: " +
                   (in.is_open() && !in.bad() ? "larger than 2 GB" : "cannot open the file"));
        return nullptr;
    }
    if (const std::string problem = CheckChunks(fileBytes); !problem.empty()) {
        Log::Error("Sound '" + shownPath + "' could not be read: " + problem);
        return nullptr;
    }
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream itself, on failure too. The stream only points into
    // fileBytes, which must stay alive through this call; on success the buffer is ours to release
    // with SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size())), 1, &wav,
                        &buffer, &length)) {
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
    // Source and target rate are the same, so nothing is resampled here; the mixer does that while
    // playing.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), wav.freq) < 0) {
        SDL_FreeWAV(buffer);
        Log::Error("Sound '" + shownPath + "' has a format that cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
    // for the input: 16-bit samples double in size as floats.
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
    // len_cvt is only filled in by a conversion; when none was needed the input is already in the
    // target format and keeps its length.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<float> samples(static_cast<size_t>(bytes) / sizeof(float));
    if (samples.empty()) {
        Log::Warning("Sound '" + shownPath + "' holds no whole sample; it plays as silence");
        return std::make_shared<AudioClip>(shownPath, wav.freq, channels, std::move(samples));
    }
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(shownPath, wav.freq, channels, std::move(samples));
}

}  // namespace engine
