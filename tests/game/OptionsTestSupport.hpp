/*
 * Builds the controls menu in code for tests that create, rename, select and store key layouts.
 * Widget makes the single controls, Actions gives access to the game's action set, and LayoutRig
 * joins them into a working layout manager with all its fields filled in. A test constructs the
 * rig, changes preferences if it needs to, calls Open, and then acts through Create, Rename or the
 * widgets. The rig and the manager use the same action asset, so a binding changed by one is seen
 * by the other.
 */
#pragma once

#include <string>

#include "CoreTestSupport.hpp"
#include "engine/core/Localization.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/ui/RebindSaveLoad.hpp"

namespace optionstest {

// A widget of a menu built in code: a rectangle, an image as its target graphic, the widget.
template <class W>
W* Widget(engine::Engine& e, const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& go = e.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    engine::RectTransform::Ensure(go);
    // An image or a text is itself a graphic, so only the other widgets get an image added for
    // them.
    if constexpr (!std::is_same_v<W, engine::Image> && !std::is_same_v<W, engine::Text>)
        go.AddComponent<engine::Image>();
    return go.AddComponent<W>();
}

// The game's own action set, the one the player and the controls menu share.
inline engine::InputActionAsset& Actions(engine::Engine& e) {
    // The result is dereferenced without a check, so the asset has to exist in the content folder.
    return *e.Module<engine::InputSystem>().LoadAsset(game::RebindSaveLoad::ActionsPath);
}

// The id finds this binding among those of the action, so tests need not rely on its index.
constexpr const char* JumpKeyboardBinding = "4c6258a3-2038-452f-bdf7-c9aafc35cd65";

// The controls menu's layout manager with its drop-down, panels, inputs, sliders and error label; the
// manager's object starts switched off, so its creation runs when Open is called.
class LayoutRig : public coretest::Rig {
  public:
    explicit LayoutRig(const std::string& preferenceFile = "")
        : Rig(PIMBO_CONTENT_DIR, coretest::SetUp::Types, preferenceFile) {
        engine::Engine& e = engine();
        events = e.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        menu = &e.CreateGameObject("Controls");
        // Must come before the manager is added: its fields are filled in further down, and it
        // should not start while they are still empty.
        menu->SetActive(false);
        manager = menu->AddComponent<game::RebindSaveLoad>();
        manager->layoutDropdown = engine::HandleOf(Widget<engine::Dropdown>(e, "Layouts", menu));
        manager->layoutNameInput = engine::HandleOf(Widget<engine::InputField>(e, "NewName", menu));
        manager->editLayoutNameInput = engine::HandleOf(Widget<engine::InputField>(e, "EditName", menu));
        manager->createLayoutConfirmButton = engine::HandleOf(Widget<engine::Button>(e, "CreateOk", menu));
        manager->editLayoutConfirmButton = engine::HandleOf(Widget<engine::Button>(e, "EditOk", menu));
        manager->deleteLayoutButton = engine::HandleOf(Widget<engine::Button>(e, "Delete", menu));
        // These two fields hold whole objects and not button components, so that the manager can
        // show and hide them.
        manager->createNewLayoutButton = Widget<engine::Button>(e, "Create", menu)->gameObject().handle();
        manager->editLayoutButton = Widget<engine::Button>(e, "Edit", menu)->gameObject().handle();
        manager->createLayout = e.CreateGameObject("CreatePanel", &menu->transform()).handle();
        manager->editLayout = e.CreateGameObject("EditPanel", &menu->transform()).handle();
        error = Widget<engine::Text>(e, "Error", menu);
        // Hidden from the start, so a test can tell that an error was raised by the label becoming
        // active.
        error->gameObject().SetActive(false);
        manager->errorText = engine::HandleOf(error);
        pressed = Widget<engine::Slider>(e, "Pressed", menu);
        unpressed = Widget<engine::Slider>(e, "Unpressed", menu);
        manager->buttonPressedOpacitySlider = engine::HandleOf(pressed);
        manager->buttonUnpressedOpacitySlider = engine::HandleOf(unpressed);
        manager->actions = e.Module<engine::InputSystem>().LoadAsset(game::RebindSaveLoad::ActionsPath);
        // Three different short texts let a test tell from the label which error was raised.
        e.localization().Set("en", "Default", "RebindError_EmptyLayoutName", "Type a name");
        e.localization().Set("en", "Default", "RebindError_LayoutExists", "Taken");
        e.localization().Set("en", "Default", "RebindError_LayoutNotExist", "Gone");
    }

    void Open() {
        menu->SetActive(true);
        // Gives the manager a frame to react to being switched on. Close does the same after
        // switching off, so a test can reopen the menu as a player would.
        Frames(1);
    }
    void Close() {
        menu->SetActive(false);
        Frames(1);
    }
    // Puts the text in the field and calls the manager directly, without going through the confirm
    // button. Rename works the same way with the other field.
    void Create(const std::string& typed) {
        manager->layoutNameInput->SetText(typed);
        manager->SaveNewLayout();
    }
    void Rename(const std::string& typed) {
        manager->editLayoutNameInput->SetText(typed);
        manager->EditLayoutName();
    }
    engine::InputAction& Jump() { return *Actions(engine()).FindAction("Pimbomove/Jump"); }
    // Gives the binding's index within the action, not the binding itself.
    int JumpKeyboard() { return Jump().FindBinding(JumpKeyboardBinding); }
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (const auto& o : manager->layoutDropdown->options()) out.push_back(o.text);
        return out;
    }
    // What another process reads from the preference file.
    std::string StoredOnDisk(const std::string& key) {
        // A second store reads the file anew, so a value not yet written out is not found. The rig
        // must have been given a preference file. The fallback text tells an absent key from one
        // stored empty.
        engine::PreferenceStore disk(*prefs().file());
        return disk.GetString(key, "<missing>");
    }

    // The engine owns these objects; the pointers are good only as long as the rig lives and the
    // objects are not destroyed.
    engine::EventSystem* events = nullptr;
    engine::GameObject* menu = nullptr;
    game::RebindSaveLoad* manager = nullptr;
    engine::Text* error = nullptr;
    engine::Slider* pressed = nullptr;
    engine::Slider* unpressed = nullptr;
};

}  // namespace optionstest
