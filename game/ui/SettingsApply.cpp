/*
 * Reads each stored option, replaces or clamps what is unusable, and hands the result to the
 * audio, display or global state. Master volume goes to the listener as a linear factor, while the
 * music and sound-effect volumes are turned into decibels for mixer parameters. The flags end up
 * in GlobalVariables, where each start overwrites what was there. A rejected value or missing
 * group is logged and does not stop the steps after it.
 */
#include "game/ui/SettingsApply.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/ui/SettingsKeys.hpp"

namespace game {
namespace {

constexpr int MaxScreenSide = 16384;

// The whole text must be one number from 1 to MaxScreenSide. from_chars stops at the first
// character that is not a digit, so "720p" is caught by ptr falling short of end, and a number too
// big for int by ec.
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value <= 0 || value > MaxScreenSide)
        return std::nullopt;
    return value;
}

}  // namespace

void SettingsApply::Reflect(engine::TypeBuilder<SettingsApply>& t) {
    t.Field("musicMixer", &SettingsApply::musicMixer);
    t.Field("sfxMixer", &SettingsApply::sfxMixer);
}

void SettingsApply::Start() {
    InitMasterVolume();
    InitBGMVolume();
    InitSFXVolume();
    InitResolution();
    InitGraphicsQuality();
    InitInfiniteLives();
    InitCheckpoints();
    InitOnScreenControls();
    InitSpeedrunMode();
}

// An unusable value gives full volume, not the nearest bound: a stored 1.5 and a stored -0.2 both
// become 1.
float SettingsApply::StoredVolume(const char* key) const {
    const float v = engine().prefs().GetFloat(key, 1.0f);
    if (!std::isfinite(v) || v < 0.0f || v > 1.0f) {
        engine::Log::Warning(std::string("Stored ") + key + " is not a volume from 0 to 1; using 1");
        return 1.0f;
    }
    return v;
}

float SettingsApply::VolumeToDecibels(float linear) {
    // The negated test also sends NaN to silence, and keeps zero away from log10.
    if (!(linear > 0.0f)) return SilenceDecibels;
    // 1 gives 0 dB and 0.5 about -6 dB; 0.00000001 would give -160 and is raised to -144.
    return std::max(20.0f * std::log10(linear), SilenceDecibels);
}

void SettingsApply::InitMasterVolume() {
    engine::AudioListener::SetVolume(engine(), StoredVolume(SettingsKeys::MasterVolumeKey));
}

// The group name is only checked for existence; the level itself is set through the exposed
// parameter. fieldName serves the error text.
void SettingsApply::ApplyGroupVolume(const std::string& group, const char* fieldName, const char* key,
                                     const char* parameter) {
    engine::AudioMixer& mixer = engine().Module<engine::AudioMixer>();
    if (group.empty() || mixer.FindGroup(group) < 0) {
        engine::Log::Error("SettingsApply on '" + gameObject().name() + "': '" + fieldName +
                           "' does not name a mixer group ('" + group + "'); its volume is not applied");
        return;
    }
    if (!mixer.SetFloat(parameter, VolumeToDecibels(StoredVolume(key))))
        engine::Log::Error(std::string("The mixer exposes no parameter '") + parameter +
                           "'; its volume is not applied");
}

void SettingsApply::InitBGMVolume() {
    ApplyGroupVolume(musicMixer, "musicMixer", SettingsKeys::BGMVolumeKey, MusicVolumeParameter);
}

void SettingsApply::InitSFXVolume() {
    ApplyGroupVolume(sfxMixer, "sfxMixer", SettingsKeys::SFXVolumeKey, SFXVolumeParameter);
}

// Splits at the first x, so "1280x720x2" fails because "720x2" is not a number.
std::optional<SettingsApply::Size> SettingsApply::ParseResolution(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = ParseSide(std::string_view(text).substr(0, x));
    const auto height = ParseSide(std::string_view(text).substr(x + 1));
    if (!width || !height) return std::nullopt;
    return Size{*width, *height};
}

void SettingsApply::InitResolution() {
    engine::Display& display = engine().display();
    // The web player ignores the stored size and full-screen choice.
    if (engine().application().isWebPlayer()) {
        if (!display.fullScreen()) display.SetFullScreen(true);
        return;
    }
    const engine::Resolution current = display.currentResolution();
    // The default is written in the stored format so that it passes through the same parser.
    const std::string fallback = std::to_string(current.width) + "x" + std::to_string(current.height);
    const std::string stored = engine().prefs().GetString(SettingsKeys::ResolutionKey, fallback);
    const bool fullscreen = engine().prefs().GetInt(SettingsKeys::FullscreenKey, 1) == 1;
    const std::optional<Size> size = ParseResolution(stored);
    if (!size) {
        engine::Log::Warning("Stored resolution '" + stored +
                             "' is not WIDTHxHEIGHT; keeping the window size");
        // Even with an unusable size the stored full-screen choice still takes effect.
        display.SetResolution(display.width(), display.height(), fullscreen);
        return;
    }
    display.SetResolution(size->width, size->height, fullscreen);
}

void SettingsApply::InitGraphicsQuality() {
    engine::Display& display = engine().display();
    const int count = static_cast<int>(display.qualityNames().size());
    const int stored = engine().prefs().GetInt(SettingsKeys::GraphicsQualityKey, display.qualityLevel());
    if (stored < 0 || stored >= count) {
        engine::Log::Warning("Stored graphics quality " + std::to_string(stored) + " is not one of the " +
                             std::to_string(count) + " levels; clamped");
    }
    // The inner max keeps the upper bound at 0 when there are no levels, since std::clamp needs
    // low <= high. With 6 levels a stored 9 becomes 5.
    display.SetQualityLevel(std::clamp(stored, 0, std::max(count - 1, 0)));
}

bool SettingsApply::StoredFlag(const char* key, int defaultValue) const {
    return engine().prefs().GetInt(key, defaultValue) == 1;
}

void SettingsApply::InitInfiniteLives() {
    GlobalVariables::infiniteLivesMode = StoredFlag(SettingsKeys::InfiniteLivesKey, 0);
}

void SettingsApply::InitCheckpoints() {
    GlobalVariables::enableCheckpoints = StoredFlag(SettingsKeys::CheckpointsKey, 0);
}

void SettingsApply::InitOnScreenControls() {
    // Only the default depends on the platform; a stored choice overrides it on mobile too.
    const int defaultValue = engine().application().isMobilePlatform() ? 1 : 0;
    GlobalVariables::OnScreenControls = StoredFlag(SettingsKeys::OnScreenControlsKey, defaultValue);
}

void SettingsApply::InitSpeedrunMode() {
    GlobalVariables::SpeedrunMode = StoredFlag(SettingsKeys::SpeedrunModeKey, 0);
}

}  // namespace game
