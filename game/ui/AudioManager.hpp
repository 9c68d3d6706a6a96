/*
 * Declares a component that holds three sliders, a label for each, and the names of two mixer
 * groups, with one change method per slider and private helpers that work by key.
 */
#pragma once

#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// The volume page: master, music and effects sliders, applied and stored every frame.
class AudioManager : public engine::Component {
  public:
    engine::Handle<engine::Slider> masterVolumeSlider;
    engine::Handle<engine::Slider> bgmVolumeSlider;
    engine::Handle<engine::Slider> sfxVolumeSlider;
    engine::Handle<engine::Text> masterVolumeText;
    engine::Handle<engine::Text> bgmVolumeText;
    engine::Handle<engine::Text> sfxVolumeText;
    // Mixer groups, as the settings object names them.
    std::string musicMixer;
    std::string sfxMixer;

    // Opaque red; FullColor below is an opaque yellow. The two mark the ends of a colour range.
    static constexpr engine::Color SilentColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color FullColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    static void Reflect(engine::TypeBuilder<AudioManager>& t);
    void Start() override;
    void Update() override;

    void ChangeMasterVolume();
    void ChangeBGMVolume();
    void ChangeSFXVolume();
    // Static, so it has nothing but the label and value passed in to work from.
    static void UpdateVolumeText(engine::Text* label, float value);

  private:
    float Stored(const char* key) const;
    // Slider, label, parameter and key travel together, so a call must pass four that belong to
    // the same volume.
    void ChangeGroup(const engine::Handle<engine::Slider>& slider, const engine::Handle<engine::Text>& label,
                     const char* parameter, const char* key);
};

}  // namespace game
