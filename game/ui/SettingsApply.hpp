#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Applies the stored options on the first frame of every scene that carries it, in a fixed order:
// volumes, resolution and full screen, quality, then the game-wide flags. The no-time-limit flag is not
// applied here: only the modifiers panel copies it.
class SettingsApply : public engine::Component {
  public:
    // The mixer groups whose exposed volumes are "MusicVolume" and "SFXVolume".
    std::string musicMixer;
    std::string sfxMixer;

    static constexpr const char* MusicVolumeParameter = "MusicVolume";
    static constexpr const char* SFXVolumeParameter = "SFXVolume";
    // What a volume of 0 sends to the mixer: far below its silence threshold, never minus infinity.
    static constexpr float SilenceDecibels = -144.0f;

    static void Reflect(engine::TypeBuilder<SettingsApply>& t);
    void Start() override;

    void InitMasterVolume();
    void InitBGMVolume();
    void InitSFXVolume();
    void InitResolution();
    void InitGraphicsQuality();
    void InitInfiniteLives();
    void InitCheckpoints();
    void InitOnScreenControls();
    void InitSpeedrunMode();

    // 20 log10(v) dB; 0 (or less) is silence.
    static float VolumeToDecibels(float linear);
    // "1280x720" into width and height; nullopt for anything else.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static std::optional<Size> ParseResolution(const std::string& text);

  private:
    float StoredVolume(const char* key) const;
    void ApplyGroupVolume(const std::string& group, const char* fieldName, const char* key,
                          const char* parameter);
    bool StoredFlag(const char* key, int defaultValue) const;
};

}  // namespace game
