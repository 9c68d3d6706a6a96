#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/BindingState.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputBinding.hpp"

namespace engine {

class InputActionAsset;
class InputSystem;

// A named set of actions with one ordered binding list. While tracked by the input system its enabled
// actions follow the devices: after each raw change the bindings are read again and the actions whose
// bindings changed are processed in the order of their first changed binding.
class InputActionMap {
  public:
    InputActionMap(std::string name, std::string id, InputActionAsset* asset = nullptr);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset* asset() const { return asset_; }
    InputSystem* system() const { return system_; }

    InputAction& AddAction(std::string name, InputActionType type, std::string id = {},
                           std::string expectedControlType = {}, bool initialStateCheck = false);
    // A part takes the action of its composite. A path that does not resolve leaves the binding without
    // controls (logged); a binding naming no action of the map is kept but never drives anything.
    void AddBinding(InputBinding binding);

    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    const BindingState& state(int index) const { return states_.at(index); }
    InputAction* FindAction(const std::string& nameOrId) const;
    int FindBinding(const std::string& id) const;

    void Enable();
    void Disable();
    // True when any of its actions is enabled.
    bool enabled() const;

    // By map index. Overrides re-resolve the binding; an enabled action sees the new control at once.
    bool ApplyBindingOverride(int index, const std::string& path, const std::string& interactions = {},
                              const std::string& processors = {}, bool notify = true);
    bool RemoveBindingOverride(int index, bool notify = true);
    // Every override of the map; one bound-controls-changed for the map.
    void RemoveAllBindingOverrides(bool notify = true);

    // --- the per-player input components that use this map ---
    int AddUser() { return ++users_; }
    int RemoveUser() { return users_ > 0 ? --users_ : 0; }

    // --- driven by the input system ---
    void Update();
    void DetachFromSystem() { system_ = nullptr; }
    void AttachToSystem(InputSystem& system) { system_ = &system; }

  private:
    friend class InputAction;

    void Resolve(int index);
    // Reads a top-level binding (a composite combines its parts).
    InputValue Evaluate(int index, std::string* controlPath, int* deviceId) const;
    InputValue EvaluateComposite(int index, std::string* controlPath, int* deviceId) const;
    // Stores the current values of an action's bindings without raising anything.
    void Sync(const InputAction& action);
    // Reads one binding again after its controls changed and lets an enabled action react.
    void Refresh(int index);
    int TopLevelOf(int index) const;
    void Notify(InputAction* action);

    std::string name_;
    std::string id_;
    InputActionAsset* asset_;
    InputSystem* system_ = nullptr;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
    std::vector<BindingState> states_;
    int users_ = 0;
};

}  // namespace engine
