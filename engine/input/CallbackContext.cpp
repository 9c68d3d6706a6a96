/*
 * Names the action phases and builds the object handed to action handlers, with the label that
 * tells which action and control a failed value read belongs to.
 */
#include "engine/input/CallbackContext.hpp"

#include "engine/input/InputAction.hpp"

namespace engine {

const char* PhaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled:
            return "Disabled";
        case InputActionPhase::Waiting:
            return "Waiting";
        case InputActionPhase::Started:
            return "Started";
        case InputActionPhase::Performed:
            return "Performed";
        case InputActionPhase::Canceled:
            return "Canceled";
    }
    // Reached by a phase value that has no case above.
    return "";
}

CallbackContext::CallbackContext(InputAction* action, InputActionPhase phase, InputValue value,
                                 std::string controlPath, int deviceId, double time)
    : action_(action),
      phase_(phase),
      value_(value),
      controlPath_(std::move(controlPath)),
      deviceId_(deviceId),
      time_(time) {}

std::string CallbackContext::OwnerName() const {
    // A default-constructed context has no action, and a read from it still needs a label.
    if (!action_) return "no action";
    return action_->fullName() + (controlPath_.empty() ? "" : " (" + controlPath_ + ")");
}

}  // namespace engine
