/*
 * Keeps the state of all input devices and routes each raw input to the device it concerns. An
 * update starts with BeginUpdate, which clears what the last one gathered, and then Apply runs
 * once per raw input and reports whether something changed and on which device. Gamepads and
 * joysticks are matched by SDL instance id, but the rest of the game sees a separate device id,
 * handed out from one counter and not reused. Scripted devices share the same lists and the same
 * path through Apply.
 */
#include "engine/input/InputDevices.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

// The three fixed devices come first, then gamepads, then joysticks, each group in the order of
// connection. FirstOfKind relies on this order, so it gives the gamepad that has been connected
// longest.
std::vector<InputDevice> InputDevices::List() const {
    std::vector<InputDevice> out{{kKeyboardId, DeviceKind::Keyboard, "Keyboard"},
                                 {kMouseId, DeviceKind::Mouse, "Mouse"},
                                 {kTouchscreenId, DeviceKind::Touchscreen, "Touchscreen"}};
    for (const auto& g : gamepads_) out.push_back({g->deviceId(), DeviceKind::Gamepad, g->name()});
    for (const auto& j : joysticks_) out.push_back({j->deviceId(), DeviceKind::Joystick, j->name()});
    return out;
}

// The result is a copy built for this call, so it does not follow later changes and stays usable
// after the device is removed.
std::optional<InputDevice> InputDevices::Find(int deviceId) const {
    for (const InputDevice& d : List()) {
        if (d.id == deviceId) return d;
    }
    return std::nullopt;
}

std::optional<InputDevice> InputDevices::FirstOfKind(DeviceKind kind) const {
    for (const InputDevice& d : List()) {
        if (d.kind == kind) return d;
    }
    return std::nullopt;
}

// Must run before the update's first Apply; run later, it would wipe the key flag and the text
// already gathered.
bool InputDevices::BeginUpdate(uint64_t update) {
    anyKeyDown_ = false;
    typed_.clear();
    keyboard_.BeginUpdate(update);
    mouse_.BeginUpdate(update);
    touchscreen_.BeginUpdate();
    return mouse_.ClearScroll();
}

InputDevices::Applied InputDevices::Apply(const RawInput& in) {
    using K = RawInput::Kind;
    switch (in.kind) {
        case K::Key: {
            const bool changed = keyboard_.Set(in.code, in.down);
            // Needs a real change as well as a down state, so a key repeat, which leaves the key
            // down as it was, does not count as a new press.
            if (changed && in.down) anyKeyDown_ = true;
            return {changed, kKeyboardId};
        }
        case K::Text:
            typed_ += in.text;
            // Text moves no control, so it reports no change; it adds up in typed_ until the next
            // BeginUpdate.
            return {false, kKeyboardId};
        case K::MouseMove:
            return {mouse_.SetPosition(in.position), kMouseId};
        case K::MouseButton:
            return {mouse_.SetButton(in.code, in.down), kMouseId};
        case K::MouseWheel:
            return {mouse_.AddScroll(in.position), kMouseId};
        case K::FingerDown:
            return {touchscreen_.Down(in.id, in.position), kTouchscreenId};
        case K::FingerMove:
            return {touchscreen_.Move(in.id, in.position), kTouchscreenId};
        case K::FingerUp:
            return {touchscreen_.Up(in.id, in.position), kTouchscreenId};
        case K::PadAdded:
        case K::PadRemoved:
        case K::PadButton:
        case K::PadAxis:
        case K::PadStick:
            return ApplyPad(in);
        case K::JoyAdded:
        case K::JoyRemoved:
        case K::JoyButton:
        case K::JoyAxis:
        case K::JoyStick:
            return ApplyJoystick(in);
    }
    return {};
}

InputDevices::Applied InputDevices::ApplyPad(const RawInput& in) {
    using K = RawInput::Kind;
    // An added input carries SDL's device index in code, which serves only to open the device; the
    // other pad inputs carry the instance id in id. The returned 0 is no device's id, since ids
    // start at 1.
    if (in.kind == K::PadAdded) {
        OpenGamepad(in.code);
        return {true, 0};
    }
    Gamepad* pad = FindGamepad(in.id);
    // Input from a pad that failed to open or is already gone is dropped and reported as no
    // change.
    if (!pad) return {};
    const int id = pad->deviceId();
    switch (in.kind) {
        case K::PadRemoved:
            // Remove destroys the pad, so its name is logged first, and its id was copied out
            // above for the result.
            Log::Info("Gamepad disconnected: " + pad->name());
            Remove(id);
            return {true, id};
        case K::PadButton: {
            const bool changed = pad->SetButton(in.code, in.down);
            if (changed && in.down) anyKeyDown_ = true;
            return {changed, id};
        }
        case K::PadAxis:
            return {pad->SetAxis(in.code, in.value), id};
        case K::PadStick:
            return {pad->SetStick(in.code, in.position), id};
        default:
            return {};
    }
}

InputDevices::Applied InputDevices::ApplyJoystick(const RawInput& in) {
    using K = RawInput::Kind;
    if (in.kind == K::JoyAdded) {
        OpenJoystick(in.code);
        return {true, 0};
    }
    Joystick* joy = FindJoystick(in.id);
    // A controller SDL knows as a gamepad is not kept in joysticks_, so a joystick input with its
    // instance id ends here.
    if (!joy) return {};
    const int id = joy->deviceId();
    switch (in.kind) {
        case K::JoyRemoved:
            Log::Info("Joystick disconnected: " + joy->name());
            Remove(id);
            return {true, id};
        case K::JoyButton: {
            const bool changed = joy->SetButton(in.code, in.down);
            if (changed && in.down) anyKeyDown_ = true;
            return {changed, id};
        }
        case K::JoyAxis:
            return {joy->SetAxis(in.code, in.value), id};
        case K::JoyStick:
            return {joy->SetStick(in.position), id};
        default:
            return {};
    }
}

void InputDevices::OpenGamepad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("Gamepad ") + std::to_string(deviceIndex) +
                     " could not be opened: " + SDL_GetError());
        return;
    }
    // The instance id stays with the device while it is connected, whereas device indexes shift as
    // others come and go.
    const int64_t sdlId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (FindGamepad(sdlId)) {
        // SDL counts opens of the same controller, so this close only undoes the extra open and
        // leaves the stored gamepad working.
        SDL_GameControllerClose(c);  // SDL reports controllers present at start-up twice at times
        return;
    }
    const char* name = SDL_GameControllerName(c);
    // SDL may give no name, and building a std::string from null is undefined, hence the fallback.
    gamepads_.push_back(std::make_unique<Gamepad>(nextDeviceId_++, sdlId, name ? name : "Gamepad", c));
    Log::Info("Gamepad connected: " + gamepads_.back()->name());
}

void InputDevices::OpenJoystick(int deviceIndex) {
    // SDL announces a game controller as a joystick too; without this check one pad would be
    // listed as two devices.
    if (SDL_IsGameController(deviceIndex)) return;  // it arrives as a gamepad
    SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
    if (!j) {
        Log::Warning(std::string("Joystick ") + std::to_string(deviceIndex) +
                     " could not be opened: " + SDL_GetError());
        return;
    }
    const int64_t sdlId = SDL_JoystickInstanceID(j);
    if (FindJoystick(sdlId)) {
        SDL_JoystickClose(j);
        return;
    }
    const char* name = SDL_JoystickName(j);
    joysticks_.push_back(std::make_unique<Joystick>(nextDeviceId_++, sdlId, name ? name : "Joystick", j));
    Log::Info("Joystick connected: " + joysticks_.back()->name());
}

// SDL instance ids are not negative, so ids counting down from -1 cannot clash with real ones.
// Starting fresh, a scripted gamepad gets device id 4 and SDL id -1, and a scripted joystick after
// it gets 5 and -2. The null handle marks that no SDL device stands behind it.
int InputDevices::AddScriptedGamepad(const std::string& name) {
    gamepads_.push_back(std::make_unique<Gamepad>(nextDeviceId_++, nextScriptedSdlId_--, name, nullptr));
    return gamepads_.back()->deviceId();
}

int InputDevices::AddScriptedJoystick(const std::string& name) {
    joysticks_.push_back(std::make_unique<Joystick>(nextDeviceId_++, nextScriptedSdlId_--, name, nullptr));
    return joysticks_.back()->deviceId();
}

// Device ids are unique across both lists, so at most one entry goes. The fixed devices are in
// neither list, and asking to remove one returns false.
bool InputDevices::Remove(int deviceId) {
    const auto pads = std::erase_if(gamepads_, [&](const auto& g) { return g->deviceId() == deviceId; });
    const auto joys = std::erase_if(joysticks_, [&](const auto& j) { return j->deviceId() == deviceId; });
    return pads + joys > 0;
}

void InputDevices::CloseAll() {
    gamepads_.clear();
    joysticks_.clear();
}

// The pointer stays valid while other devices are added, because the vector holds unique_ptrs, but
// not past the removal of this gamepad or CloseAll.
Gamepad* InputDevices::FindGamepad(int64_t sdlId) const {
    for (const auto& g : gamepads_) {
        if (g->sdlId() == sdlId) return g.get();
    }
    return nullptr;
}

Joystick* InputDevices::FindJoystick(int64_t sdlId) const {
    for (const auto& j : joysticks_) {
        if (j->sdlId() == sdlId) return j.get();
    }
    return nullptr;
}

}  // namespace engine
