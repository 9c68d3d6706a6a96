#pragma once

namespace game {

// The preference keys of the options and the modifiers. A boolean option is an integer that counts as on
// only when it is exactly 1. The language and the layout keys live with their own readers.
class SettingsKeys {
  public:
    static constexpr const char* FullscreenKey = "Fullscreen";
    static constexpr const char* ResolutionKey = "Resolution";
    static constexpr const char* GraphicsQualityKey = "GraphicsQuality";
    static constexpr const char* MasterVolumeKey = "MasterVolume";
    static constexpr const char* BGMVolumeKey = "BGMVolume";
    static constexpr const char* SFXVolumeKey = "SFXVolume";
    static constexpr const char* OnScreenControlsKey = "OnScreenControls";
    static constexpr const char* SpeedrunModeKey = "SpeedrunMode";
    static constexpr const char* InfiniteLivesKey = "InfiniteLives";
    static constexpr const char* CheckpointsKey = "Checkpoints";
    static constexpr const char* TimeLimitKey = "TimeLimit";

    // Not one of the option keys above, but read at start-up.
    static constexpr const char* LanguageKey = "Language";
    static constexpr const char* DefaultLanguage = "en";
};

}  // namespace game
