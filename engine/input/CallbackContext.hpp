#pragma once

#include <string>

#include "engine/input/InputActionPhase.hpp"
#include "engine/input/InputControl.hpp"
#include "engine/input/InputValue.hpp"

namespace engine {

class InputAction;

// What an action handler receives: the action, the phase, the value and the control that drove it.
class CallbackContext {
  public:
    CallbackContext() = default;
    CallbackContext(InputAction* action, InputActionPhase phase, InputValue value, std::string controlPath,
                    int deviceId, double time);

    InputAction* action() const { return action_; }
    InputActionPhase phase() const { return phase_; }
    bool started() const { return phase_ == InputActionPhase::Started; }
    bool performed() const { return phase_ == InputActionPhase::Performed; }
    bool canceled() const { return phase_ == InputActionPhase::Canceled; }

    // float or Vector2. Throws InputValueTypeError when the active control gives the other type, for
    // example a float read while a 2D composite drives the action.
    template <class T>
    T ReadValue() const {
        return value_.Read<T>(OwnerName());
    }
    bool ReadValueAsButton() const { return value_.magnitude() >= kPressPoint; }
    const InputValue& value() const { return value_; }

    // "<Keyboard>/space"; empty when no control drove it (a switch-off).
    const std::string& controlPath() const { return controlPath_; }
    int deviceId() const { return deviceId_; }
    // The frame clock when the callback was raised.
    double time() const { return time_; }

  private:
    std::string OwnerName() const;

    InputAction* action_ = nullptr;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    InputValue value_;
    std::string controlPath_;
    int deviceId_ = 0;
    double time_ = 0.0;
};

}  // namespace engine
