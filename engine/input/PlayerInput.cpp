/*
 * Connects one action map to the components of a game object and tracks which control scheme and
 * devices the player uses. ActivateInput tracks the asset, pairs devices, subscribes to the map's
 * actions and enables it; DeactivateInput undoes the subscription and the enabling. In between,
 * each action callback lands in OnAction, which first lets the scheme follow the device and then
 * invokes the method named like the action on the other components.
 */
#include "engine/input/PlayerInput.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/CallbackContext.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

void PlayerInput::Reflect(TypeBuilder<PlayerInput>& t) {
    t.Field("actions", &PlayerInput::actions);
    t.Field("defaultActionMap", &PlayerInput::defaultActionMap);
    t.Field("defaultControlScheme", &PlayerInput::defaultControlScheme);
    t.Method("ActivateInput", &PlayerInput::ActivateInput);
    t.Method("DeactivateInput", &PlayerInput::DeactivateInput);
}

InputSystem& PlayerInput::system() const {
    return engine().Module<InputSystem>();
}

void PlayerInput::OnEnable() {
    ActivateInput();
}
void PlayerInput::OnDisable() {
    DeactivateInput();
}
void PlayerInput::OnDestroy() {
    // Does nothing if OnDisable already ran, since active_ is false by then.
    DeactivateInput();
}

InputActionMap* PlayerInput::currentActionMap() const {
    if (!actions || actions->maps().empty()) return nullptr;
    if (defaultActionMap.empty()) return actions->maps().front().get();
    return actions->FindActionMap(defaultActionMap);
}

void PlayerInput::ActivateInput() {
    if (active_) return;
    InputActionMap* map = currentActionMap();
    if (!map) {
        Log::Error(ToString() + ": no action map to activate" +
                   (defaultActionMap.empty() ? std::string() : " ('" + defaultActionMap + "')"));
        return;
    }
    if (actions->system() != &system()) system().Track(*actions);
    // Devices chosen earlier, for instance by a scheme switch before activation, are kept;
    // defaults fill in only when there are none.
    if (devices_.empty()) PairDefaultDevices();
    active_ = true;
    map_ = map;
    // Subscribing comes before Enable so that callbacks raised while the map is being enabled
    // already reach OnAction.
    Subscribe(*map);
    map->AddUser();
    map->Enable();
}

void PlayerInput::DeactivateInput() {
    if (!active_) return;
    active_ = false;
    // The map is disabled before unsubscribing so that the canceled callbacks this raises still
    // reach the handlers. While other users remain, the map stays enabled and only the
    // subscriptions go.
    if (map_->RemoveUser() == 0) map_->Disable();
    Unsubscribe();
    map_ = nullptr;
}

void PlayerInput::Subscribe(InputActionMap& map) {
    for (const auto& action : map.actions()) {
        // The component's own address is the subscription key, which is how Unsubscribe removes
        // these callbacks.
        const auto call = [this](const CallbackContext& ctx) { OnAction(ctx); };
        action->started.Add(this, call);
        action->performed.Add(this, call);
        action->canceled.Add(this, call);
    }
}

void PlayerInput::Unsubscribe() {
    if (!map_) return;
    for (const auto& action : map_->actions()) {
        action->started.Remove(this);
        action->performed.Remove(this);
        action->canceled.Remove(this);
    }
}

void PlayerInput::OnAction(const CallbackContext& context) {
    if (!context.action()) return;
    // Runs before the handlers, so they already see the scheme of the device that raised this
    // callback.
    FollowDevice(context.deviceId());
    const std::string& name = context.action()->name();
    // Receivers are gathered as handles before any is called, because a handler may add or destroy
    // components and upset a loop over the live list. Each handle is checked again just before its
    // call.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : gameObject().components()) {
        if (c.get() != this && !c->destroyRequested() && engine().registry().HasMethod(*c, name))
            receivers.push_back(HandleOf(c.get()));
    }
    InputSystem::ContextScope scope(system(), context);
    for (const Handle<Component>& h : receivers) {
        if (Component* c = h.get()) engine().registry().Invoke(*c, name);
    }
}

std::vector<InputDevice> PlayerInput::PresentDevicesOf(const std::string& schemeName,
                                                       const InputDevice* used) const {
    std::vector<InputDevice> out;
    const InputControlScheme* scheme = actions ? actions->FindControlScheme(schemeName) : nullptr;
    if (!scheme) return out;
    const InputDevices& present = system().devices();
    for (const auto& req : scheme->devices) {
        for (const InputDevice& d : present.List()) {
            if (req.devicePath != std::string("<") + LayoutName(d.kind) + ">") continue;
            // With gamepads 3 and 5 present and 5 the one used, 3 is skipped and 5 is paired. The
            // break below then limits each requirement to one device.
            if (used && used->kind == d.kind && used->id != d.id)
                continue;  // the device used, not another of its kind
            out.push_back(d);
            break;
        }
    }
    return out;
}

void PlayerInput::PairDefaultDevices() {
    if (!actions) return;
    const InputDevices& present = system().devices();
    for (const InputControlScheme& s : actions->controlSchemes()) {
        // A named default rules out the other schemes: if its required devices are absent, nothing
        // is paired and scheme_ stays as it was.
        if (!defaultControlScheme.empty() && s.name != defaultControlScheme) continue;
        const auto kinds = s.RequiredKinds();
        if (!std::all_of(kinds.begin(), kinds.end(),
                         [&](DeviceKind k) { return present.FirstOfKind(k).has_value(); }))
            continue;
        scheme_ = s.name;
        devices_ = PresentDevicesOf(s.name, nullptr);
        return;
    }
}

void PlayerInput::FollowDevice(int deviceId) {
    if (deviceId == 0 || !actions) return;
    // Input from a device already paired keeps the current scheme, even if an earlier scheme in
    // the asset supports it too.
    if (std::any_of(devices_.begin(), devices_.end(), [&](const InputDevice& d) { return d.id == deviceId; }))
        return;
    const auto device = system().devices().Find(deviceId);
    if (!device) return;
    for (const InputControlScheme& s : actions->controlSchemes()) {
        // The first scheme in asset order that supports the device's kind wins.
        if (!s.Supports(device->kind)) continue;
        scheme_ = s.name;
        devices_ = PresentDevicesOf(s.name, &*device);
        return;
    }
}

bool PlayerInput::SwitchCurrentControlScheme(const std::vector<InputDevice>& devices) {
    if (!actions || devices.empty()) return false;
    for (const InputControlScheme& s : actions->controlSchemes()) {
        if (!s.Matches(devices)) continue;
        scheme_ = s.name;
        devices_ = devices;
        return true;
    }
    return false;
}

bool PlayerInput::SwitchCurrentControlScheme(const std::string& scheme,
                                             const std::vector<InputDevice>& devices) {
    const InputControlScheme* s = actions ? actions->FindControlScheme(scheme) : nullptr;
    if (!s) return false;
    if (!devices.empty() && !s->Matches(devices)) return false;
    scheme_ = s->name;
    // With an empty list, the pairing takes the first present device for each requirement.
    devices_ = devices.empty() ? PresentDevicesOf(s->name, nullptr) : devices;
    return true;
}

}  // namespace engine
