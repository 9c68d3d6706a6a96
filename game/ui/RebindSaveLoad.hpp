/*
 * Declares the component behind the layout menu together with static functions that work without
 * an instance. Both sides share the layout map and current name held in GlobalVariables, so a
 * change made through one is seen by the other. Changes reach the preference store through
 * StoreLayouts, and the current name is stored under a key of its own.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/ui/LayoutMap.hpp"

namespace engine {
class Button;
class Dropdown;
class Engine;
class InputActionAsset;
class InputField;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The named binding layouts: the start-up load, and the controls menu's layout manager (load, create,
// rename, delete, save, and the drop-down of names).
class RebindSaveLoad : public engine::Component {
  public:
    // Holds all layouts as one text, written and read through LayoutStore.
    static constexpr const char* LayoutsKey = "rebindLayouts";
    // Holds only a name. It may refer to a layout that is not in the map, so readers look it up
    // before use.
    static constexpr const char* CurrentLayoutKey = "currentLayout";
    // Current name at start-up when none is stored, and the name of the layout that
    // InitDefaultLayout creates.
    static constexpr const char* DefaultLayoutName = "DEFAULT";
    // Where an unreadable "rebindLayouts" is kept before the menu writes a fresh default.
    static constexpr const char* BackupKey = "rebindLayouts.unreadable";
    // Loaded at game start, and by Awake when the actions reference is not set.
    static constexpr const char* ActionsPath = "input/Pimbo.json";

    // Carries the live key overrides; a layout record is only a saved text of them.
    std::shared_ptr<engine::InputActionAsset> actions;
    engine::Handle<engine::Dropdown> layoutDropdown;
    engine::Handle<engine::InputField> layoutNameInput;
    engine::Handle<engine::GameObject> createNewLayoutButton;
    engine::Handle<engine::GameObject> createLayout;
    engine::Handle<engine::Button> createLayoutConfirmButton;
    engine::Handle<engine::GameObject> cancelNewLayoutButton;
    engine::Handle<engine::GameObject> editLayoutButton;
    engine::Handle<engine::GameObject> editLayout;
    engine::Handle<engine::InputField> editLayoutNameInput;
    engine::Handle<engine::Button> editLayoutConfirmButton;
    engine::Handle<engine::GameObject> canceleditLayoutButton;
    engine::Handle<engine::Button> deleteLayoutButton;
    engine::Handle<engine::Text> errorText;
    engine::Handle<engine::Slider> buttonPressedOpacitySlider;
    engine::Handle<engine::Slider> buttonUnpressedOpacitySlider;
    engine::EventList<> onSaveNewLayoutCompleted;
    engine::EventList<> onEditLayoutCompleted;

    // Both accessors return references to the shared state, so writing through them takes effect
    // at once but is not stored until someone calls StoreLayouts or sets the preference.
    static LayoutMap& LoadedLayouts();
    static std::string& currentLoadedLayout();

    static void Reflect(engine::TypeBuilder<RebindSaveLoad>& t);
    void Awake() override;
    void OnDisable() override;

    // Reads the layout name and the layouts into the game-wide state and applies the current layout's
    // binding overrides, so a player's keys hold from the first level on.
    static void OnGameStart(engine::Engine& engine);
    static void SaveMobileBindings(engine::Engine& engine,
                                   const std::map<std::string, MobileButtonData>& map);
    static void ResetMobileBindings(engine::Engine& engine);
    // Pass flush as false only if a Save call follows or the write may wait.
    static void StoreLayouts(engine::Engine& engine, bool flush);

    void LoadLayouts();
    void LoadCurrentLayout();
    void RefreshDropdown();
    void LoadLayout(const std::string& name);
    void SaveCurrentBindings(const std::string& name);
    void SaveNewLayout();
    void EditLayoutName();
    void DeleteCurrentLayout();
    void OnDropdownSelectionChanged();
    std::vector<std::string> GetSavedLayouts() const;
    void InitDefaultLayout();
    void ResetBindings();
    void ForceUppercase(engine::InputField& input);
    void DisplayError(const std::string& key);

  private:
    static void UpdateMobileControls();
    static std::string Trimmed(const std::string& text);
    void Select(const engine::Handle<engine::GameObject>& object);
    void SetSlider(const engine::Handle<engine::Slider>& slider, float value);
    float SliderValue(const engine::Handle<engine::Slider>& slider, float fallback) const;
    void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);
    void HideError();
    void WireHandlers();
    std::string OverrideText() const;

    // Set at the end of Awake; OnDisable saves nothing before that.
    bool awake_ = false;
};

}  // namespace game
