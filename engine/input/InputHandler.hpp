#pragma once

#include <string>

#include "engine/core/TypeBuilder.hpp"
#include "engine/input/CallbackContext.hpp"

namespace engine {

class Component;

// The context of the action callback running now on the component's engine; an empty context (phase
// Disabled, no value) when the handler is called by name from elsewhere.
const CallbackContext& CurrentCallbackContext(const Component& component);

// Registers an action handler as an operation callable by name, so that the per-player input component
// can call it:  BindInputHandler(t, "Jump", &PimboMovement::Jump);  with  void Jump(const CallbackContext&).
template <class T>
void BindInputHandler(TypeBuilder<T>& t, const std::string& name,
                      void (T::*handler)(const CallbackContext&)) {
    t.Custom(name, ArgKind::None,
             [handler](T& self, const Arg&) { (self.*handler)(CurrentCallbackContext(self)); });
}

}  // namespace engine
