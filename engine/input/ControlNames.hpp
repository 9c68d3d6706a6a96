#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputDevice.hpp"

namespace engine {

// The names of keys in control paths (physical US positions mapped to SDL scancodes) and the words a
// binding shows in menus.
class ControlNames {
  public:
    struct Key {
        const char* name;
        int scancode;
        int second;  // the other scancode of a key pair (shift, ctrl, alt), or -1
    };

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // Keys by control name, letter case ignored.
    static std::optional<Key> FindKey(std::string_view name);
    // The control name of a single scancode ("space", "leftShift"), nullptr when we have none.
    static const char* KeyName(int scancode);
    // What a menu shows for a control of a device: "Space", "Left Arrow", "A" (short) or
    // "Button South" (long) for the gamepad's south button, "Left Stick Up".
    static std::string DisplayName(DeviceKind device, std::string_view control, bool shortName);
    // "leftStick/up" -> "Left Stick Up".
    static std::string Words(std::string_view control);
};

}  // namespace engine
