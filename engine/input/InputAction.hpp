#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputActionEvent.hpp"
#include "engine/input/InputActionPhase.hpp"
#include "engine/input/InputBinding.hpp"
#include "engine/input/InputValue.hpp"

namespace engine {

class InputActionMap;
class RebindingOperation;

// Flags for GetBindingDisplayString (scene data writes the sum as an integer).
struct DisplayStringOptions {
    static constexpr int None = 0;
    static constexpr int DontUseShortDisplayNames = 1;
    static constexpr int DontOmitDevice = 2;
    static constexpr int IgnoreBindingOverrides = 4;
};

// One action of a map. Its phase follows its type (see InputActionType); with several bound controls the
// most actuated one drives it. Handlers reach it through started, performed and canceled.
class InputAction {
  public:
    InputAction(InputActionMap& map, std::string name, InputActionType type, std::string id,
                std::string expectedControlType, bool initialStateCheck);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    InputActionMap& map() const { return map_; }
    // "Pimbomove/Jump".
    std::string fullName() const;

    // Enabling sends held values of initial-state-check actions; disabling cancels an action in progress.
    bool enabled() const { return enabled_; }
    void Enable();
    void Disable();

    InputActionPhase phase() const { return phase_; }
    template <class T>
    T ReadValue() const {
        return value_.Read<T>(fullName());
    }
    const InputValue& value() const { return value_; }
    // Actuated past the press point (buttons, triggers, directions; the length of a vector).
    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    const std::string& activeControlPath() const { return controlPath_; }

    InputActionEvent started;
    InputActionEvent performed;
    InputActionEvent canceled;

    // --- bindings of this action, in map order (composite parts included) ---
    int bindingCount() const { return static_cast<int>(bindings_.size()); }
    const InputBinding& binding(int index) const;
    int mapBindingIndex(int index) const { return bindings_.at(index); }
    // Index within the action of the binding with this id; -1 when there is none.
    int FindBinding(const std::string& id) const;
    // False (with a log line) for a bad index or a path that does not resolve.
    bool ApplyBindingOverride(int index, const std::string& path);
    bool RemoveBindingOverride(int index);
    void RemoveAllBindingOverrides();
    // "Space", "Up/Down/Left/Right" for a composite; also the device layout ("Keyboard") and the control
    // ("space") of a plain binding.
    std::string GetBindingDisplayString(int index, int options = DisplayStringOptions::None,
                                        std::string* deviceLayoutName = nullptr,
                                        std::string* controlPath = nullptr) const;
    // An interactive rebind of one binding (a plain binding or a composite part); not started yet.
    std::shared_ptr<RebindingOperation> PerformInteractiveRebinding(int index);

  private:
    friend class InputActionMap;

    // Called by the map with the top-level bindings (map indices) whose value changed.
    void Process(const std::vector<int>& changed);
    void ProcessPassThrough(const std::vector<int>& changed);
    void ProcessButton(const InputValue& value);
    void ProcessValue(const InputValue& value);
    int BestBinding() const;
    void TakeBinding(int mapIndex);
    void UpdatePressed(float magnitude);
    bool Raise(const InputActionEvent& event, InputActionPhase phase);
    uint64_t CurrentUpdate() const;

    InputActionMap& map_;
    std::string name_;
    InputActionType type_;
    std::string id_;
    std::string expectedControlType_;
    bool initialStateCheck_;
    std::vector<int> bindings_;

    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    InputValue value_;
    std::string controlPath_;
    int deviceId_ = 0;
    int activeBinding_ = -1;
    bool pressed_ = false;
    uint64_t pressedAt_ = 0;
    uint64_t releasedAt_ = 0;
    uint64_t performedAt_ = 0;
};

}  // namespace engine
