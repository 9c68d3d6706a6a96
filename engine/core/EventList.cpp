/*
 * Carries out a call wired in scene data: it either switches the target object itself on or off,
 * or invokes the named method through the type registry on the first component that fits.
 */
#include "engine/core/EventList.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void InvokePersistentCall(const PersistentCall& call, const Arg& dynamicArg) {
    GameObject* target = call.target.get();
    if (!target) {
        Log::Warning("Event call '" + call.method + "' skipped: its target object is missing");
        return;
    }
    const Arg& arg = call.hasArg ? call.arg : dynamicArg;
    if (call.type == "GameObject") {
        if (call.method == "SetActive") {
            const bool* b = std::get_if<bool>(&arg);
            const int* i = std::get_if<int>(&arg);
            // An int of 2 activates and 0 deactivates; an argument that is neither bool nor int,
            // such as the float 1.0, also deactivates.
            target->SetActive(b ? *b : (i ? *i != 0 : false));
        } else {
            Log::Error("Event call: GameObject has no operation '" + call.method + "'");
        }
        return;
    }
    const TypeRegistry& registry = target->engine().registry();
    for (const auto& c : target->components()) {
        // A component already due for removal is passed over, so a later one with the same method
        // can take the call.
        if (c->destroyRequested()) continue;
        if (!call.type.empty() && !registry.IsA(*c, call.type)) continue;
        if (!registry.HasMethod(*c, call.method)) continue;
        registry.Invoke(*c, call.method, arg);
        return;
    }
    Log::Error("Event call: no component" + (call.type.empty() ? std::string() : " '" + call.type + "'") + " on " +
               target->name() + " has an operation '" + call.method + "'");
}

}  // namespace engine
