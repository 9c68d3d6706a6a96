#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/InputCodecs.hpp"
#include "engine/input/InputDevice.hpp"

namespace engine {

class CallbackContext;
class InputActionAsset;
class InputActionMap;
class InputSystem;

// The per-player input component. While on, it keeps its action map enabled and, for every started,
// performed and canceled callback, calls the operation named like the action ("Move", "Jump") on every
// other component of its object that has one, switched off or not, with the callback's context (see
// BindInputHandler). Switching it off cancels the actions in progress (their canceled handlers run);
// switching it on again sends the held values of initial-state-check actions. The map stays enabled while
// another input component on the same map is active (a form change hands over in one frame).
class PlayerInput : public Component {
  public:
    std::shared_ptr<InputActionAsset> actions;
    std::string defaultActionMap;      // empty: the first map
    std::string defaultControlScheme;  // empty: the first scheme whose required devices are present

    static void Reflect(TypeBuilder<PlayerInput>& t);

    bool IsGameBehaviour() const override { return false; }
    bool IsInputComponent() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ActivateInput();
    void DeactivateInput();
    bool inputIsActive() const { return active_; }
    InputActionMap* currentActionMap() const;

    // The scheme follows the device used last.
    const std::string& currentControlScheme() const { return scheme_; }
    const std::vector<InputDevice>& devices() const { return devices_; }
    // False, changing nothing, when no scheme of the set takes exactly these devices (or the list is empty).
    bool SwitchCurrentControlScheme(const std::vector<InputDevice>& devices);
    // False when the set has no such scheme. With no devices given, the scheme's present devices are paired.
    bool SwitchCurrentControlScheme(const std::string& scheme, const std::vector<InputDevice>& devices);

  private:
    InputSystem& system() const;
    void Subscribe(InputActionMap& map);
    void Unsubscribe();
    void OnAction(const CallbackContext& context);
    void PairDefaultDevices();
    void FollowDevice(int deviceId);
    std::vector<InputDevice> PresentDevicesOf(const std::string& scheme, const InputDevice* used) const;

    InputActionMap* map_ = nullptr;
    bool active_ = false;
    std::string scheme_;
    std::vector<InputDevice> devices_;
};

}  // namespace engine
