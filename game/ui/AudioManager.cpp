/*
 * The sliders hold the current volumes. Start fills them from the stored preferences, and from
 * then on Update copies each slider into the audio system, the preferences and its label on every
 * frame. Start has to come first, or the sliders' initial values would overwrite the stored ones.
 */
#include "game/ui/AudioManager.hpp"

#include <cmath>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PercentText.hpp"
#include "game/ui/SettingsApply.hpp"
#include "game/ui/SettingsKeys.hpp"

namespace game {

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) {
    t.Field("masterVolumeSlider", &AudioManager::masterVolumeSlider);
    t.Field("bgmVolumeSlider", &AudioManager::bgmVolumeSlider);
    t.Field("sfxVolumeSlider", &AudioManager::sfxVolumeSlider);
    t.Field("masterVolumeText", &AudioManager::masterVolumeText);
    t.Field("bgmVolumeText", &AudioManager::bgmVolumeText);
    t.Field("sfxVolumeText", &AudioManager::sfxVolumeText);
    t.Field("musicMixer", &AudioManager::musicMixer);
    t.Field("sfxMixer", &AudioManager::sfxMixer);
}

// A volume never saved counts as full. So does a stored NaN or infinity, which would otherwise
// reach the slider and be saved again.
float AudioManager::Stored(const char* key) const {
    const float v = engine().prefs().GetFloat(key, 1.0f);
    return std::isfinite(v) ? v : 1.0f;
}

void AudioManager::Start() {
    // The table refers to the member handles without copying them and pairs each slider with its
    // label and key, so the three volumes share one loop.
    const struct {
        const engine::Handle<engine::Slider>& slider;
        const engine::Handle<engine::Text>& label;
        const char* key;
    } volumes[] = {{masterVolumeSlider, masterVolumeText, SettingsKeys::MasterVolumeKey},
                   {bgmVolumeSlider, bgmVolumeText, SettingsKeys::BGMVolumeKey},
                   {sfxVolumeSlider, sfxVolumeText, SettingsKeys::SFXVolumeKey}};
    for (const auto& v : volumes) {
        engine::Slider* slider = v.slider.get();
        if (!slider) continue;
        slider->SetValue(Stored(v.key));
        // The label is set from the slider and not from the stored number, so it shows what the
        // slider really holds.
        UpdateVolumeText(v.label.get(), slider->value());
    }
}

// The sliders are polled, not listened to, so a volume set elsewhere while this component runs is
// replaced on the next frame.
void AudioManager::Update() {
    ChangeMasterVolume();
    ChangeBGMVolume();
    ChangeSFXVolume();
}

void AudioManager::ChangeMasterVolume() {
    const engine::Slider* slider = masterVolumeSlider.get();
    // Without a slider, neither the volume nor its stored value is touched.
    if (!slider) return;
    // The master volume goes to the listener as the plain slider value, unlike the two groups,
    // which the mixer takes in decibels.
    engine::AudioListener::SetVolume(engine(), slider->value());
    engine().prefs().SetFloat(SettingsKeys::MasterVolumeKey, slider->value());
    UpdateVolumeText(masterVolumeText.get(), slider->value());
}

// Shared by music and effects, which differ only in the mixer parameter and preference key. The
// preference stores the slider value and not the decibels, so Start can put it back unconverted.
void AudioManager::ChangeGroup(const engine::Handle<engine::Slider>& slider,
                               const engine::Handle<engine::Text>& label, const char* parameter,
                               const char* key) {
    const engine::Slider* s = slider.get();
    if (!s) return;
    // A slider at 0 sends the silence floor, never minus infinity.
    engine().Module<engine::AudioMixer>().SetFloat(parameter, SettingsApply::VolumeToDecibels(s->value()));
    engine().prefs().SetFloat(key, s->value());
    UpdateVolumeText(label.get(), s->value());
}

void AudioManager::ChangeBGMVolume() {
    ChangeGroup(bgmVolumeSlider, bgmVolumeText, SettingsApply::MusicVolumeParameter,
                SettingsKeys::BGMVolumeKey);
}

void AudioManager::ChangeSFXVolume() {
    ChangeGroup(sfxVolumeSlider, sfxVolumeText, SettingsApply::SFXVolumeParameter,
                SettingsKeys::SFXVolumeKey);
}

void AudioManager::UpdateVolumeText(engine::Text* label, float value) {
    if (!label) return;
    const int n = PercentText::Percent(value);
    label->text = std::to_string(n) + "%";
    // The colour follows the whole number shown, so text and colour agree: 0 is silent, 100 is
    // full, and anything else, such as 50, is white.
    label->color = n == 0 ? SilentColor : n == 100 ? FullColor : engine::Color::white();
}

}  // namespace game
