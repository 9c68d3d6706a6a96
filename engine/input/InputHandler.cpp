/*
 * Gives handlers the context of the running action callback, or one shared empty context when
 * there is no input system or no running callback.
 */
#include "engine/input/InputHandler.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

const CallbackContext& CurrentCallbackContext(const Component& component) {
    static const CallbackContext none;
    const InputSystem* system = component.engine().FindModule<InputSystem>();
    const CallbackContext* current = system ? system->currentContext() : nullptr;
    return current ? *current : none;
}

}  // namespace engine
