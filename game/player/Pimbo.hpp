#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/CallbackContext.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputControlScheme.hpp"

namespace game {

// The game's action set "Pimbo" (content/input/Pimbo.json): the gameplay map "Pimbomove", the menu map
// "UI" and five control schemes, with typed access to each action and the callback interfaces.
class Pimbo {
  public:
    static constexpr const char* AssetPath = "input/Pimbo.json";
    static constexpr const char* PimbomoveMap = "Pimbomove";
    static constexpr const char* UIMap = "UI";
    static constexpr const char* KeyboardMouseSchemeName = "Keyboard&Mouse";
    static constexpr const char* GamepadSchemeName = "Gamepad";
    static constexpr const char* TouchSchemeName = "Touch";
    static constexpr const char* JoystickSchemeName = "Joystick";
    static constexpr const char* XRSchemeName = "XR";

    // Handlers of the gameplay actions, in action order.
    class IPimbomoveActions {
      public:
        virtual ~IPimbomoveActions() = default;
        virtual void OnMove(const engine::CallbackContext& context) = 0;
        virtual void OnRun(const engine::CallbackContext& context) = 0;
        virtual void OnShoot(const engine::CallbackContext& context) = 0;
        virtual void OnJump(const engine::CallbackContext& context) = 0;
        virtual void OnCrouch(const engine::CallbackContext& context) = 0;
        virtual void OnSpin(const engine::CallbackContext& context) = 0;
        virtual void OnUse(const engine::CallbackContext& context) = 0;
        virtual void OnExtraAction(const engine::CallbackContext& context) = 0;
    };

    // Handlers of the menu actions, in action order.
    class IUIActions {
      public:
        virtual ~IUIActions() = default;
        virtual void OnNavigate(const engine::CallbackContext& context) = 0;
        virtual void OnSubmit(const engine::CallbackContext& context) = 0;
        virtual void OnCancel(const engine::CallbackContext& context) = 0;
        virtual void OnPoint(const engine::CallbackContext& context) = 0;
        virtual void OnClick(const engine::CallbackContext& context) = 0;
        virtual void OnScrollWheel(const engine::CallbackContext& context) = 0;
        virtual void OnMiddleClick(const engine::CallbackContext& context) = 0;
        virtual void OnRightClick(const engine::CallbackContext& context) = 0;
        virtual void OnTrackedDevicePosition(const engine::CallbackContext& context) = 0;
        virtual void OnTrackedDeviceOrientation(const engine::CallbackContext& context) = 0;
    };

    // A light view of the gameplay map.
    class PimbomoveActions {
      public:
        explicit PimbomoveActions(Pimbo& wrapper) : wrapper_(&wrapper) {}
        engine::InputAction& Move() const { return *wrapper_->move_; }
        engine::InputAction& Run() const { return *wrapper_->run_; }
        engine::InputAction& Shoot() const { return *wrapper_->shoot_; }
        engine::InputAction& Jump() const { return *wrapper_->jump_; }
        engine::InputAction& Crouch() const { return *wrapper_->crouch_; }
        engine::InputAction& Spin() const { return *wrapper_->spin_; }
        engine::InputAction& Use() const { return *wrapper_->use_; }
        engine::InputAction& ExtraAction() const { return *wrapper_->extraAction_; }
        engine::InputActionMap& Get() const { return *wrapper_->pimbomove_; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        operator engine::InputActionMap&() const { return Get(); }  // NOLINT: the map itself
        // Replaces the registered handlers; nullptr leaves none.
        void SetCallbacks(IPimbomoveActions* instance) const;

      private:
        Pimbo* wrapper_;
    };

    // A light view of the menu map.
    class UIActions {
      public:
        explicit UIActions(Pimbo& wrapper) : wrapper_(&wrapper) {}
        engine::InputAction& Navigate() const { return *wrapper_->ui_[0]; }
        engine::InputAction& Submit() const { return *wrapper_->ui_[1]; }
        engine::InputAction& Cancel() const { return *wrapper_->ui_[2]; }
        engine::InputAction& Point() const { return *wrapper_->ui_[3]; }
        engine::InputAction& Click() const { return *wrapper_->ui_[4]; }
        engine::InputAction& ScrollWheel() const { return *wrapper_->ui_[5]; }
        engine::InputAction& MiddleClick() const { return *wrapper_->ui_[6]; }
        engine::InputAction& RightClick() const { return *wrapper_->ui_[7]; }
        engine::InputAction& TrackedDevicePosition() const { return *wrapper_->ui_[8]; }
        engine::InputAction& TrackedDeviceOrientation() const { return *wrapper_->ui_[9]; }
        engine::InputActionMap& Get() const { return *wrapper_->uiMap_; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        operator engine::InputActionMap&() const { return Get(); }  // NOLINT: the map itself
        void SetCallbacks(IUIActions* instance) const;

      private:
        Pimbo* wrapper_;
    };

    // Wraps a loaded asset; nullptr, with a log line naming what is missing, when a map or action is absent.
    static std::unique_ptr<Pimbo> Wrap(std::shared_ptr<engine::InputActionAsset> asset);

    engine::InputActionAsset& asset() const { return *asset_; }
    const std::vector<engine::InputControlScheme>& controlSchemes() const { return asset_->controlSchemes(); }
    bool Contains(const engine::InputAction& action) const;
    // Every action of every map, in order.
    std::vector<engine::InputAction*> actions() const;
    void Enable() const { asset_->Enable(); }
    void Disable() const { asset_->Disable(); }
    engine::InputAction* FindAction(const std::string& nameOrId, bool failIfNotFound = false) const;

    PimbomoveActions Pimbomove() { return PimbomoveActions(*this); }
    UIActions UI() { return UIActions(*this); }

    const engine::InputControlScheme& KeyboardMouseScheme() const;
    const engine::InputControlScheme& GamepadScheme() const;
    const engine::InputControlScheme& TouchScheme() const;
    const engine::InputControlScheme& JoystickScheme() const;
    const engine::InputControlScheme& XRScheme() const;

  private:
    // Only Wrap makes one, after it has found every map and action.
    struct Made {
        explicit Made() = default;
    };

  public:
    Pimbo(Made, std::shared_ptr<engine::InputActionAsset> asset) : asset_(std::move(asset)) {}

  private:
    const engine::InputControlScheme& Scheme(int& index, const char* name) const;

    std::shared_ptr<engine::InputActionAsset> asset_;
    engine::InputActionMap* pimbomove_ = nullptr;
    engine::InputAction* move_ = nullptr;
    engine::InputAction* run_ = nullptr;
    engine::InputAction* shoot_ = nullptr;
    engine::InputAction* jump_ = nullptr;
    engine::InputAction* crouch_ = nullptr;
    engine::InputAction* spin_ = nullptr;
    engine::InputAction* use_ = nullptr;
    engine::InputAction* extraAction_ = nullptr;
    IPimbomoveActions* pimbomoveCallbacks_ = nullptr;
    engine::InputActionMap* uiMap_ = nullptr;
    std::vector<engine::InputAction*> ui_;
    IUIActions* uiCallbacks_ = nullptr;
    mutable int keyboardMouseSchemeIndex_ = -1;
    mutable int gamepadSchemeIndex_ = -1;
    mutable int touchSchemeIndex_ = -1;
    mutable int joystickSchemeIndex_ = -1;
    mutable int xrSchemeIndex_ = -1;
};

}  // namespace game
