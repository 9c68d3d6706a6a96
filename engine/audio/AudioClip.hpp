#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound decoded to float samples (interleaved when stereo) at its own sample rate.
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // Reads a WAV file; nullptr with a log line naming the file and the reason.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file,
                                               const std::string& shownPath);

    const std::string& name() const { return name_; }
    int frequency() const { return rate_; }
    int channels() const { return channels_; }
    // Sample frames (one per channel group).
    int64_t samples() const { return frames_; }
    // Seconds.
    float length() const {
        return rate_ > 0 ? static_cast<float>(frames_) / static_cast<float>(rate_) : 0.0f;
    }
    // One channel's sample at a frame (the left one for channel 0); 0 outside the clip.
    float Sample(int64_t frame, int channel) const;

  private:
    std::string name_;
    int rate_;
    int channels_;
    int64_t frames_;
    std::vector<float> data_;
};

}  // namespace engine
