/*
 * Declares the component behind one settings page. Five settings are each served by two kinds of
 * method: a Configure method that takes no value, and a change handler that takes what the control
 * reports. For the dropdowns that is an index, for the toggles a bool. The widgets are reached
 * through handles, while the on and off pictures are shared assets that the component holds
 * itself.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Dropdown;
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace engine

namespace game {

// The display and toggles page: resolution, full screen, quality, on-screen controls, speedrun clock.
// Each change is applied and stored at once.
class GameSettings : public engine::Component {
  public:
    engine::Handle<engine::Toggle> fullscreenToggle;
    engine::Handle<engine::Toggle> OnScreenControlsToggle;
    engine::Handle<engine::Toggle> SpeedrunModeToggle;
    engine::Handle<engine::Dropdown> resolutionDropdown;
    engine::Handle<engine::Text> resolutionText;
    engine::Handle<engine::Dropdown> graphicsQualityDropdown;
    engine::Handle<engine::Text> graphicsQualityText;
    engine::Handle<engine::Image> fullscreenImage;
    // Shared ownership keeps both pictures alive as long as this component refers to them, and
    // const keeps it from altering an asset that others may use.
    std::shared_ptr<const engine::Sprite> fullscreenOnSprite;
    std::shared_ptr<const engine::Sprite> fullscreenOffSprite;
    engine::Handle<engine::Image> OnScreenControlsImage;
    std::shared_ptr<const engine::Sprite> enabledOnScreenControls;
    std::shared_ptr<const engine::Sprite> disabledOnScreenControls;
    engine::Handle<engine::Image> SpeedrunModeImage;
    std::shared_ptr<const engine::Sprite> enabledSpeedrunMode;
    std::shared_ptr<const engine::Sprite> disabledSpeedrunMode;

    static void Reflect(engine::TypeBuilder<GameSettings>& t);
    void Start() override;

    // Returned by value, so the caller gets a list of its own.
    std::vector<engine::Resolution> GetResolutions() const;
    void ChangeResolution(int index);
    void OnFullscreenToggleValueChanged(bool value);
    void ChangeGraphicsQuality(int index);
    void OnOnScreenControlsToggleValueChanged(bool value);
    void OnSpeedrunModeToggleChanged(bool value);

    void ConfigureResolution();
    void ConfigureFullscreenToggle();
    void ConfigureGraphicsQuality();
    void ConfigureOnScreenControls();
    void ConfigureSpeedrunMode();

  private:
    std::string QualityText(int level) const;
    // Static, so it sees only its arguments: one helper can serve each image with its own pair of
    // sprites.
    static void ShowSprite(const engine::Handle<engine::Image>& image, bool on,
                           const std::shared_ptr<const engine::Sprite>& onSprite,
                           const std::shared_ptr<const engine::Sprite>& offSprite);
};

}  // namespace game
