/*
 * Connects the settings screen with the stored preferences, the display and the running game.
 * Start goes through the settings in turn: each setup reads the stored value or a default, shows
 * it on the widgets and only then adds its listener, so that showing the value does not count as a
 * change by the player. From then on the change handlers apply a new value, store it and update
 * the picture or label. Widget references may be unset, and each is tested before use.
 */
#include "game/ui/GameSettings.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/ui/SettingsApply.hpp"
#include "game/ui/SettingsKeys.hpp"

namespace game {

namespace {
// This is the text form used for labels, dropdown entries and the stored preference, so it has to
// stay readable by SettingsApply::ParseResolution.
std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}
}  // namespace

void GameSettings::Reflect(engine::TypeBuilder<GameSettings>& t) {
    t.Field("fullscreenToggle", &GameSettings::fullscreenToggle);
    t.Field("OnScreenControlsToggle", &GameSettings::OnScreenControlsToggle);
    t.Field("SpeedrunModeToggle", &GameSettings::SpeedrunModeToggle);
    t.Field("resolutionDropdown", &GameSettings::resolutionDropdown);
    t.Field("resolutionText", &GameSettings::resolutionText);
    t.Field("graphicsQualityDropdown", &GameSettings::graphicsQualityDropdown);
    t.Field("graphicsQualityText", &GameSettings::graphicsQualityText);
    t.Field("fullscreenImage", &GameSettings::fullscreenImage);
    t.Field("fullscreenOnSprite", &GameSettings::fullscreenOnSprite);
    t.Field("fullscreenOffSprite", &GameSettings::fullscreenOffSprite);
    t.Field("OnScreenControlsImage", &GameSettings::OnScreenControlsImage);
    t.Field("enabledOnScreenControls", &GameSettings::enabledOnScreenControls);
    t.Field("disabledOnScreenControls", &GameSettings::disabledOnScreenControls);
    t.Field("SpeedrunModeImage", &GameSettings::SpeedrunModeImage);
    t.Field("enabledSpeedrunMode", &GameSettings::enabledSpeedrunMode);
    t.Field("disabledSpeedrunMode", &GameSettings::disabledSpeedrunMode);
}

void GameSettings::Start() {
    ConfigureResolution();
    ConfigureFullscreenToggle();
    ConfigureGraphicsQuality();
    ConfigureOnScreenControls();
    ConfigureSpeedrunMode();
}

// Gives the distinct sizes in the display's own order. The dropdown is filled from this list and
// ChangeResolution indexes it again, so both depend on that order.
std::vector<engine::Resolution> GameSettings::GetResolutions() const {
    const bool android = engine().application().isAndroid();
    std::vector<engine::Resolution> out;
    for (engine::Resolution r : engine().display().resolutions()) {
        // On Android the longer side becomes the width: 1080x2400 turns into 2400x1080. Elsewhere
        // the next line restores the size as reported.
        engine::Resolution size{std::max(r.width, r.height), std::min(r.width, r.height)};
        if (!android) size = {r.width, r.height};
        const bool seen = std::any_of(out.begin(), out.end(), [&](const engine::Resolution& o) {
            return o.width == size.width && o.height == size.height;
        });
        // Compared after the sides are swapped, so on Android a size listed in both orientations
        // appears once.
        if (!seen) out.push_back(size);
    }
    return out;
}

void GameSettings::ConfigureResolution() {
    const engine::Resolution current = engine().display().currentResolution();
    // Without a stored text the display's current size is used.
    const std::string stored =
        engine().prefs().GetString(SettingsKeys::ResolutionKey, SizeText(current.width, current.height));
    const auto parsed = SettingsApply::ParseResolution(stored);
    // A text that is not WIDTHxHEIGHT shows the display's own size.
    const int w = parsed ? parsed->width : current.width;
    const int h = parsed ? parsed->height : current.height;
    if (engine::Text* label = resolutionText.get()) label->text = SizeText(w, h);
    engine::Dropdown* dropdown = resolutionDropdown.get();
    if (!dropdown) return;
    dropdown->ClearOptions();
    const std::vector<engine::Resolution> list = GetResolutions();
    for (size_t i = 0; i < list.size(); ++i) {
        dropdown->AddOption(SizeText(list[i].width, list[i].height));
        // Selects the entry without raising a change, which would set the resolution again. If no
        // entry has this exact size, nothing is selected here.
        if (list[i].width == w && list[i].height == h) dropdown->SetValueWithoutNotify(static_cast<int>(i));
    }
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.AddListener(life(), [this](int i) { ChangeResolution(i); });
}

void GameSettings::ChangeResolution(int index) {
    // In the web player a choice has no effect: neither the display, the label nor the preference
    // changes.
    if (engine().application().isWebPlayer()) return;
    const std::vector<engine::Resolution> list = GetResolutions();
    // The list is fetched anew and may be shorter than the dropdown, so the index is checked
    // before use.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    const engine::Resolution r = list[static_cast<size_t>(index)];
    engine::Display& display = engine().display();
    // Passes on the current fullscreen state, so that changing the size does not switch the mode.
    display.SetResolution(r.width, r.height, display.fullScreen());
    if (engine::Text* label = resolutionText.get()) label->text = SizeText(r.width, r.height);
    engine().prefs().SetString(SettingsKeys::ResolutionKey, SizeText(r.width, r.height));
}

void GameSettings::ConfigureFullscreenToggle() {
    engine::Toggle* toggle = fullscreenToggle.get();
    if (engine().application().isWebPlayer()) {
        if (!toggle) return;
        // In the web player the toggle is only a greyed, locked "on". The stored preference is not
        // read, and no listener is added.
        toggle->SetInteractable(false);
        toggle->SetIsOn(true);
        if (engine::Graphic* check = toggle->graphic.get())
            check->color = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
        return;
    }
    // A missing preference means fullscreen; a stored value other than 1 means windowed.
    const bool on = engine().prefs().GetInt(SettingsKeys::FullscreenKey, 1) == 1;
    if (toggle) toggle->SetIsOn(on);
    // The picture is set directly because no listener is attached yet that would do it.
    ShowSprite(fullscreenImage, on, fullscreenOnSprite, fullscreenOffSprite);
    if (toggle)
        toggle->onValueChanged.AddListener(life(), [this](bool v) { OnFullscreenToggleValueChanged(v); });
}

void GameSettings::OnFullscreenToggleValueChanged(bool value) {
    ShowSprite(fullscreenImage, value, fullscreenOnSprite, fullscreenOffSprite);
    // The picture follows the toggle everywhere, but the web player stops before the display and
    // the preference are touched.
    if (engine().application().isWebPlayer()) return;
    engine().display().SetFullScreen(value);
    engine().prefs().SetInt(SettingsKeys::FullscreenKey, value ? 1 : 0);
}

// Builds the translation key from the level's name, so a level called "High" is looked up as
// "Quality_High". An index outside the list gives an empty text.
std::string GameSettings::QualityText(int level) const {
    const auto& names = engine().display().qualityNames();
    if (level < 0 || level >= static_cast<int>(names.size())) return {};
    return engine().localization().Get("Quality_" + names[static_cast<size_t>(level)]);
}

void GameSettings::ConfigureGraphicsQuality() {
    engine::Display& display = engine().display();
    const int count = static_cast<int>(display.qualityNames().size());
    int q = engine().prefs().GetInt(SettingsKeys::GraphicsQualityKey, display.qualityLevel());
    if (q < 0 || q >= count) {
        engine::Log::Warning("Stored graphics quality " + std::to_string(q) + " is not one of the " +
                             std::to_string(count) + " levels; clamped");
        // With 6 levels a stored 9 becomes 5 and a stored -1 becomes 0. The inner max keeps the
        // upper bound at 0 when there are no levels, since clamp needs bounds in order. The
        // corrected value is only shown, not written back.
        q = std::clamp(q, 0, std::max(count - 1, 0));
    }
    if (engine::Dropdown* dropdown = graphicsQualityDropdown.get()) {
        dropdown->ClearOptions();
        for (int i = 0; i < count; ++i) dropdown->AddOption(QualityText(i));
        // Shows the stored level without applying it; the display's quality is set only in
        // ChangeGraphicsQuality.
        dropdown->SetValueWithoutNotify(q);
        dropdown->RefreshShownValue();
    }
    if (engine::Text* label = graphicsQualityText.get()) label->text = QualityText(q);
    if (engine::Dropdown* dropdown = graphicsQualityDropdown.get())
        dropdown->onValueChanged.AddListener(life(), [this](int i) { ChangeGraphicsQuality(i); });
}

void GameSettings::ChangeGraphicsQuality(int index) {
    const int count = static_cast<int>(engine().display().qualityNames().size());
    if (index < 0 || index >= count) return;
    engine().display().SetQualityLevel(index);
    if (engine::Text* label = graphicsQualityText.get()) label->text = QualityText(index);
    engine().prefs().SetInt(SettingsKeys::GraphicsQualityKey, index);
}

void GameSettings::ConfigureOnScreenControls() {
    // Until the player has chosen, the controls are on for mobile platforms and off elsewhere.
    const int fallback = engine().application().isMobilePlatform() ? 1 : 0;
    const bool on = engine().prefs().GetInt(SettingsKeys::OnScreenControlsKey, fallback) == 1;
    if (engine::Toggle* toggle = OnScreenControlsToggle.get()) {
        // Set before the listener is added, so restoring the value does not run the handler, which
        // would write the preference and refresh the game's controls.
        toggle->SetIsOn(on);
        toggle->onValueChanged.AddListener(life(),
                                           [this](bool v) { OnOnScreenControlsToggleValueChanged(v); });
    }
    ShowSprite(OnScreenControlsImage, on, enabledOnScreenControls, disabledOnScreenControls);
}

void GameSettings::OnOnScreenControlsToggleValueChanged(bool value) {
    // The handler can also be called by something other than the toggle, which may then show the
    // old value. It is corrected without notification, as a notification would call this handler
    // again.
    if (engine::Toggle* toggle = OnScreenControlsToggle.get(); toggle && toggle->isOn() != value) {
        toggle->SetIsOnWithoutNotify(value);
        toggle->RefreshVisualState();
    }
    engine().prefs().SetInt(SettingsKeys::OnScreenControlsKey, value ? 1 : 0);
    ShowSprite(OnScreenControlsImage, value, enabledOnScreenControls, disabledOnScreenControls);
    // Must be set before the manager is told, so that the update finds the new value. Without a
    // manager the flag and the preference are still kept.
    GlobalVariables::OnScreenControls = value;
    if (GameManager* manager = GameManager::Instance()) manager->UpdateMobileControls();
}

void GameSettings::ConfigureSpeedrunMode() {
    // Off unless 1 is stored, on every platform.
    const bool on = engine().prefs().GetInt(SettingsKeys::SpeedrunModeKey, 0) == 1;
    if (engine::Toggle* toggle = SpeedrunModeToggle.get()) toggle->SetIsOn(on);
    ShowSprite(SpeedrunModeImage, on, enabledSpeedrunMode, disabledSpeedrunMode);
    if (engine::Toggle* toggle = SpeedrunModeToggle.get())
        toggle->onValueChanged.AddListener(life(), [this](bool v) { OnSpeedrunModeToggleChanged(v); });
}

void GameSettings::OnSpeedrunModeToggleChanged(bool value) {
    engine().prefs().SetInt(SettingsKeys::SpeedrunModeKey, value ? 1 : 0);
    // As with the on-screen controls, the shared flag changes before the manager refreshes the
    // timer's visibility.
    GlobalVariables::SpeedrunMode = value;
    ShowSprite(SpeedrunModeImage, value, enabledSpeedrunMode, disabledSpeedrunMode);
    if (GameManager* manager = GameManager::Instance()) manager->UpdateSpeedrunTimerVisiblity();
}

// Shared by the three on/off settings. An unset image is skipped, so a screen may leave the
// picture out and keep only the toggle.
void GameSettings::ShowSprite(const engine::Handle<engine::Image>& image, bool on,
                              const std::shared_ptr<const engine::Sprite>& onSprite,
                              const std::shared_ptr<const engine::Sprite>& offSprite) {
    if (engine::Image* picture = image.get()) picture->sprite = on ? onSprite : offSprite;
}

}  // namespace game
