#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/ControlPath.hpp"
#include "engine/input/InputDevice.hpp"
#include "engine/input/InputValue.hpp"
#include "engine/input/RawInput.hpp"

namespace engine {

class InputDevices;

// Press point of button-like controls (triggers and stick directions included); a pressed control is
// released again below three quarters of it.
inline constexpr float kPressPoint = 0.5f;
inline constexpr float kReleasePoint = kPressPoint * 0.75f;

// One control a path resolves to, read from the device states. Gamepad and joystick controls read every
// connected device of the kind and give the most actuated one.
class InputControl {
  public:
    enum class Source {
        None,  // no SDL device (pen, XR): kept, never actuated
        Key,
        PadButton,
        PadTrigger,
        PadStick,
        PadStickDirection,
        PadStickAxis,
        PadDpad,
        JoyStick,
        JoyStickDirection,
        JoyStickAxis,
        JoyButton,
        MouseButton,
        MousePosition,
        MouseScroll,
        TouchPosition,
        TouchPress,
    };
    enum class Kind { None, Button, Axis, Vector2 };
    enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

    struct Reading {
        InputValue value;
        int deviceId = 0;
    };

    InputControl(Source source, DeviceKind device, int a, int b, std::string path);

    // Every control a path names (a usage names several); nullopt when the path does not parse, names an
    // unknown layout, or a control that the layout does not have.
    static std::optional<std::vector<InputControl>> Resolve(const std::string& path);
    static std::optional<std::vector<InputControl>> Resolve(const ControlPath& path);
    // The controls one raw change moved, for interactive rebinding: keys, buttons, triggers, stick
    // directions and sticks. Touches and pointer motion give none.
    static std::vector<InputControl> ControlsMovedBy(const RawInput& input);

    Source source() const { return source_; }
    DeviceKind device() const { return device_; }
    Kind kind() const;
    bool IsButton() const { return kind() == Kind::Button; }
    // A press of it can be scripted (keys, buttons, triggers, directions).
    bool IsPressable() const { return IsButton() && source_ != Source::TouchPress; }
    // Canonical path, e.g. "<Keyboard>/space".
    const std::string& path() const { return path_; }
    Reading Read(const InputDevices& devices) const;

    // For scripted presses: the raw input that presses (or releases) this control on a device.
    RawInput PressInput(bool press, int64_t sdlId) const;

    int a() const { return a_; }
    int b() const { return b_; }

  private:
    Source source_;
    DeviceKind device_;
    int a_;
    int b_;
    std::string path_;
};

}  // namespace engine
