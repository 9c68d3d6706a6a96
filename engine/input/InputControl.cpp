/*
 * Connects control paths with device state in both directions. Resolving a path yields controls
 * that carry a source and two small numbers; reading uses these to fetch a value and a device id
 * from the current devices, and a control can also produce the raw event that presses or releases
 * it. The way back, from a raw event to the controls it moves, builds paths and resolves them
 * again, so both directions share the same names. The source decides what the two numbers mean, so
 * the resolving functions and the later switches must agree on it.
 */
#include "engine/input/InputControl.hpp"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/input/ControlNames.hpp"
#include "engine/input/InputDevices.hpp"

namespace engine {
namespace {

using Source = InputControl::Source;

// Used both ways: ResolveGamepad looks up the button for a name, ControlsMovedBy the name for a
// button. The dpad entries contain a slash, so they are compared with p.control() and not with a
// single segment.
constexpr std::array<std::pair<const char*, int>, 14> kPadButtons{{
    {"buttonSouth", SDL_CONTROLLER_BUTTON_A},
    {"buttonEast", SDL_CONTROLLER_BUTTON_B},
    {"buttonWest", SDL_CONTROLLER_BUTTON_X},
    {"buttonNorth", SDL_CONTROLLER_BUTTON_Y},
    {"leftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"select", SDL_CONTROLLER_BUTTON_BACK},
    {"leftStickPress", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"rightStickPress", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"dpad/up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpad/down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpad/left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpad/right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
}};

// The order must match the Up, Down, Left and Right values of InputControl, because the index
// found here is stored in the control and later compared with them.
constexpr std::array<const char*, 4> kDirections{"up", "down", "left", "right"};
// The position in this list is the button number that Read passes to the mouse and that raw mouse
// events carry as their code.
constexpr std::array<const char*, 5> kMouseButtons{"leftButton", "rightButton", "middleButton", "backButton",
                                                   "forwardButton"};

bool Eq(std::string_view a, std::string_view b) {
    return ControlNames::EqualsIgnoreCase(a, b);
}

// Callers pass the spelling from their tables in most cases, so a path written in another case
// ends up in its usual form.
std::string Path(DeviceKind device, std::string_view control) {
    return std::string("<") + LayoutName(device) + ">/" + std::string(control);
}

int FindDirection(std::string_view name) {
    for (int i = 0; i < 4; ++i) {
        if (Eq(name, kDirections[i])) return i;
    }
    return -1;
}

// Keeps one side of one axis and cuts the other to zero, with y pointing up. The vector (-0.6,
// 0.3) gives 0.6 for Left, 0.3 for Up and 0 for Right and Down.
float DirectionOf(Vector2 v, int direction) {
    switch (direction) {
        case InputControl::Up:
            return std::max(0.0f, v.y);
        case InputControl::Down:
            return std::max(0.0f, -v.y);
        case InputControl::Left:
            return std::max(0.0f, -v.x);
        default:
            return std::max(0.0f, v.x);
    }
}

// A stick-like control: the stick itself, one direction of it, or one axis.
std::optional<InputControl> ResolveStick(const ControlPath& p, DeviceKind device, std::string_view stickName,
                                         int which, Source stick, Source direction, Source axis) {
    // Another stick name is no error here: ResolveGamepad tries the left stick first and then the
    // right one.
    if (!Eq(p.segments[0], stickName)) return std::nullopt;
    const std::string base = Path(device, stickName);
    if (p.segments.size() == 1) return InputControl(stick, device, which, 0, base);
    if (p.segments.size() != 2) return std::nullopt;
    // The direction index goes into the control's second number, where DirectionOf and PressInput
    // expect it.
    if (const int d = FindDirection(p.segments[1]); d >= 0)
        return InputControl(direction, device, which, d, base + "/" + kDirections[d]);
    // For an axis the second number is 0 for x and 1 for y; Read picks the component by it.
    if (Eq(p.segments[1], "x")) return InputControl(axis, device, which, 0, base + "/x");
    if (Eq(p.segments[1], "y")) return InputControl(axis, device, which, 1, base + "/y");
    return std::nullopt;
}

std::optional<InputControl> ResolveKeyboard(const ControlPath& p) {
    if (p.segments.size() != 1) return std::nullopt;
    const auto key = ControlNames::FindKey(p.segments[0]);
    if (!key) return std::nullopt;
    // A key may have a second scancode; Read tests it only when it is not negative.
    return InputControl(Source::Key, DeviceKind::Keyboard, key->scancode, key->second,
                        Path(DeviceKind::Keyboard, key->name));
}

// Buttons, triggers and the whole dpad are matched by their full control text. Only what is left
// goes to the sticks, which look at the segments to tell the stick from its directions and axes.
std::optional<InputControl> ResolveGamepad(const ControlPath& p) {
    const std::string control = p.control();
    for (const auto& [name, button] : kPadButtons) {
        if (Eq(control, name))
            return InputControl(Source::PadButton, DeviceKind::Gamepad, button, 0,
                                Path(DeviceKind::Gamepad, name));
    }
    if (Eq(control, "leftTrigger"))
        return InputControl(Source::PadTrigger, DeviceKind::Gamepad, 0, 0,
                            Path(DeviceKind::Gamepad, "leftTrigger"));
    if (Eq(control, "rightTrigger"))
        return InputControl(Source::PadTrigger, DeviceKind::Gamepad, 1, 0,
                            Path(DeviceKind::Gamepad, "rightTrigger"));
    if (Eq(control, "dpad"))
        return InputControl(Source::PadDpad, DeviceKind::Gamepad, 0, 0, Path(DeviceKind::Gamepad, "dpad"));
    if (auto c = ResolveStick(p, DeviceKind::Gamepad, "leftStick", 0, Source::PadStick,
                              Source::PadStickDirection, Source::PadStickAxis))
        return c;
    return ResolveStick(p, DeviceKind::Gamepad, "rightStick", 1, Source::PadStick, Source::PadStickDirection,
                        Source::PadStickAxis);
}

std::optional<InputControl> ResolveJoystick(const ControlPath& p) {
    if (p.segments.size() == 1 && Eq(p.segments[0], "trigger"))
        return InputControl(Source::JoyButton, DeviceKind::Joystick, 0, 0,
                            Path(DeviceKind::Joystick, "trigger"));
    // The length test leaves at least one character after "button"; without it a bare "button"
    // would reach std::stoi with no digits.
    if (p.segments.size() == 1 && p.segments[0].size() > 6 && Eq(p.segments[0].substr(0, 6), "button")) {
        const std::string digits = p.segments[0].substr(6);
        // At most two digits keep the number small enough for std::stoi.
        if (digits.size() <= 2 && std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            })) {
            const int n = std::stoi(digits);
            // Button 0 is named "trigger", so numbered names start at 2: "button2" is index 1 and
            // "button99" is index 98. "button1" finds nothing.
            if (n >= 2)
                return InputControl(Source::JoyButton, DeviceKind::Joystick, n - 1, 0,
                                    Path(DeviceKind::Joystick, "button" + digits));
        }
    }
    return ResolveStick(p, DeviceKind::Joystick, "stick", 0, Source::JoyStick, Source::JoyStickDirection,
                        Source::JoyStickAxis);
}

std::optional<InputControl> ResolveMouse(const ControlPath& p) {
    if (p.segments.size() != 1) return std::nullopt;
    const std::string& s = p.segments[0];
    if (Eq(s, "position"))
        return InputControl(Source::MousePosition, DeviceKind::Mouse, 0, 0,
                            Path(DeviceKind::Mouse, "position"));
    if (Eq(s, "scroll"))
        return InputControl(Source::MouseScroll, DeviceKind::Mouse, 0, 0, Path(DeviceKind::Mouse, "scroll"));
    for (int i = 0; i < static_cast<int>(kMouseButtons.size()); ++i) {
        if (Eq(s, kMouseButtons[i]))
            return InputControl(Source::MouseButton, DeviceKind::Mouse, i, 0,
                                Path(DeviceKind::Mouse, kMouseButtons[i]));
    }
    return std::nullopt;
}

// "position", "press", "primaryTouch/...", "touch*/..." (any finger), "touch3/...".
std::optional<InputControl> ResolveTouch(const ControlPath& p) {
    // -1 stands for any finger. It also holds for a path without a touch segment, such as
    // "<Touchscreen>/press".
    int finger = -1;
    std::string prefix;
    std::string_view leaf = p.segments.back();
    if (p.segments.size() == 2) {
        const std::string& t = p.segments[0];
        if (Eq(t, "primaryTouch")) {
            finger = 0;
        } else if (Eq(t, "touch*")) {
            // This has to come before the digit test only for clarity of the result: "touch*" has
            // six characters as well, but its last one is no digit.
            finger = -1;
        } else if (t.size() == 6 && Eq(t.substr(0, 5), "touch") &&
                   std::isdigit(static_cast<unsigned char>(t[5]))) {
            // A single digit is accepted, so the fingers run from touch0 to touch9, and touch0
            // means the same finger as primaryTouch.
            finger = t[5] - '0';
        } else {
            return std::nullopt;
        }
        prefix = p.segments[0] + "/";
    } else if (p.segments.size() != 1) {
        return std::nullopt;
    }
    if (Eq(leaf, "position"))
        return InputControl(Source::TouchPosition, DeviceKind::Touchscreen, finger, 0,
                            Path(DeviceKind::Touchscreen, prefix + "position"));
    if (Eq(leaf, "press"))
        return InputControl(Source::TouchPress, DeviceKind::Touchscreen, finger, 0,
                            Path(DeviceKind::Touchscreen, prefix + "press"));
    return std::nullopt;
}

// Submit: Return, keypad Enter and the gamepad's south button; Cancel: Escape and the east button.
std::optional<std::vector<InputControl>> ResolveUsage(const std::string& layout, const std::string& usage) {
    std::vector<std::string> paths;
    if (Eq(usage, "Submit")) {
        paths = {"<Keyboard>/enter", "<Keyboard>/numpadEnter", "<Gamepad>/buttonSouth"};
    } else if (Eq(usage, "Cancel")) {
        paths = {"<Keyboard>/escape", "<Gamepad>/buttonEast"};
    } else {
        return std::nullopt;
    }
    std::vector<InputControl> out;
    for (const std::string& path : paths) {
        // With a layout only the paths of that device stay: Submit on Keyboard leaves the two
        // Enter keys, on Gamepad the south button. "*" keeps them all.
        if (layout != "*" && !path.starts_with("<" + layout + ">")) continue;
        // A path without a usage resolves to exactly one control, so the front is the whole
        // result.
        out.push_back(InputControl::Resolve(path)->front());
    }
    // A usage with no control on the given device, such as Submit on Mouse, counts as unresolved.
    if (out.empty()) return std::nullopt;
    return out;
}

// Picks the device whose value has the largest magnitude. The start at -1 lets a device at rest
// win with magnitude 0, so its id is still reported; on a tie the earlier device stays. Two pads
// with sticks at 0.2 and 0.7 give the second one. Without devices the default reading comes back.
template <class Device, class F>
InputControl::Reading MostActuated(const std::vector<std::unique_ptr<Device>>& devices, F&& read) {
    InputControl::Reading best;
    float bestMagnitude = -1.0f;
    for (const auto& d : devices) {
        const InputValue v = read(*d);
        if (v.magnitude() > bestMagnitude) {
            bestMagnitude = v.magnitude();
            best = {v, d->deviceId()};
        }
    }
    return best;
}

}  // namespace

// The first number is a scancode, a button, a stick or trigger side, or a finger, depending on the
// source. The second is a key's other scancode, a stick direction or an axis; sources that need
// neither store 0.
InputControl::InputControl(Source source, DeviceKind device, int a, int b, std::string path)
    : source_(source), device_(device), a_(a), b_(b), path_(std::move(path)) {}

std::optional<std::vector<InputControl>> InputControl::Resolve(const std::string& path) {
    const auto parsed = ControlPath::Parse(path);
    if (!parsed) return std::nullopt;
    return Resolve(*parsed);
}

// The device is settled first, then a usage, then the device's own controls. Nullopt means that
// nothing matched; a returned list is never empty.
std::optional<std::vector<InputControl>> InputControl::Resolve(const ControlPath& p) {
    const std::string usage = p.usage();
    std::optional<DeviceKind> kind;
    if (p.layout != "*") {
        kind = KindFromLayout(p.layout);
        if (!kind) return std::nullopt;
        // Pens and XR controllers get a control without a source. Their paths therefore resolve,
        // whatever control they name, but Read gives a default reading. This comes before the
        // usage test, so it applies to usages on them too.
        if (*kind == DeviceKind::Pen || *kind == DeviceKind::XRController) {
            return std::vector<InputControl>{
                InputControl(Source::None, *kind, 0, 0, Path(*kind, p.control()))};
        }
    }
    // Only a usage may leave the device open; "*" with a plain control name gives nullopt on the
    // next line.
    if (!usage.empty()) return ResolveUsage(kind ? LayoutName(*kind) : "*", usage);
    if (!kind) return std::nullopt;
    std::optional<InputControl> c;
    switch (*kind) {
        case DeviceKind::Keyboard:
            c = ResolveKeyboard(p);
            break;
        case DeviceKind::Gamepad:
            c = ResolveGamepad(p);
            break;
        case DeviceKind::Joystick:
            c = ResolveJoystick(p);
            break;
        case DeviceKind::Mouse:
            c = ResolveMouse(p);
            break;
        case DeviceKind::Touchscreen:
            c = ResolveTouch(p);
            break;
        default:
            break;
    }
    if (!c) return std::nullopt;
    return std::vector<InputControl>{*c};
}

InputControl::Kind InputControl::kind() const {
    switch (source_) {
        case Source::None:
            return Kind::None;
        case Source::PadStickAxis:
        case Source::JoyStickAxis:
            return Kind::Axis;
        case Source::PadStick:
        case Source::PadDpad:
        case Source::JoyStick:
        case Source::MousePosition:
        case Source::MouseScroll:
        case Source::TouchPosition:
            return Kind::Vector2;
        // Covers keys, buttons, triggers, single stick directions and touch presses: everything
        // read as one value from 0 upwards.
        default:
            return Kind::Button;
    }
}

// Keyboard, mouse and touchscreen report fixed device ids. Gamepads and joysticks go through
// MostActuated, which runs on each call, so the reported device can change from one read to the
// next.
InputControl::Reading InputControl::Read(const InputDevices& devices) const {
    using V = InputValue;
    const auto pads = [&](auto f) { return MostActuated(devices.gamepads(), f); };
    const auto joys = [&](auto f) { return MostActuated(devices.joysticks(), f); };
    switch (source_) {
        case Source::None:
            return {};
        case Source::Key: {
            const Keyboard& k = devices.keyboard();
            // Either scancode holds the key down, so letting go of one while the other is pressed
            // changes nothing.
            const bool down = k.IsDown(a_) || (b_ >= 0 && k.IsDown(b_));
            return {V::FromFloat(down ? 1.0f : 0.0f), InputDevices::kKeyboardId};
        }
        case Source::PadButton:
            return pads([&](const Gamepad& g) { return V::FromFloat(g.button(a_) ? 1.0f : 0.0f); });
        case Source::PadTrigger:
            return pads([&](const Gamepad& g) { return V::FromFloat(g.trigger(a_)); });
        case Source::PadStick:
            return pads([&](const Gamepad& g) { return V::FromVector2(g.stick(a_)); });
        case Source::PadStickDirection:
            return pads([&](const Gamepad& g) { return V::FromFloat(DirectionOf(g.stick(a_), b_)); });
        case Source::PadStickAxis:
            return pads(
                [&](const Gamepad& g) { return V::FromFloat(b_ == 0 ? g.stick(a_).x : g.stick(a_).y); });
        case Source::PadDpad:
            return pads([&](const Gamepad& g) { return V::FromVector2(g.dpad()); });
        case Source::JoyStick:
            return joys([&](const Joystick& j) { return V::FromVector2(j.stick()); });
        case Source::JoyStickDirection:
            return joys([&](const Joystick& j) { return V::FromFloat(DirectionOf(j.stick(), b_)); });
        case Source::JoyStickAxis:
            return joys([&](const Joystick& j) { return V::FromFloat(b_ == 0 ? j.stick().x : j.stick().y); });
        case Source::JoyButton:
            return joys([&](const Joystick& j) { return V::FromFloat(j.button(a_) ? 1.0f : 0.0f); });
        case Source::MouseButton:
            return {V::FromFloat(devices.mouse().IsButtonDown(a_) ? 1.0f : 0.0f), InputDevices::kMouseId};
        case Source::MousePosition:
            return {V::FromVector2(devices.mouse().position()), InputDevices::kMouseId};
        case Source::MouseScroll:
            return {V::FromVector2(devices.mouse().scroll()), InputDevices::kMouseId};
        case Source::TouchPosition: {
            // Without a finger number, or when that finger is not down, the last position is used,
            // so the value does not jump to zero as the finger lifts.
            const Touch* t = a_ >= 0 ? devices.touchscreen().DownTouch(a_) : nullptr;
            return {V::FromVector2(t ? t->position : devices.touchscreen().lastPosition()),
                    InputDevices::kTouchscreenId};
        }
        case Source::TouchPress: {
            const Touchscreen& ts = devices.touchscreen();
            // -1 asks for any finger and so tests the number of touches; otherwise that one finger
            // must be down.
            const bool down = a_ >= 0 ? ts.DownTouch(a_) != nullptr : ts.downCount() > 0;
            return {V::FromFloat(down ? 1.0f : 0.0f), InputDevices::kTouchscreenId};
        }
    }
    return {};
}

RawInput InputControl::PressInput(bool press, int64_t sdlId) const {
    RawInput in;
    in.id = sdlId;
    in.down = press;
    // Used only by the two stick direction cases; for other sources the second number is no
    // direction and the sign is ignored. Pressing "<Gamepad>/leftStick/up" sends -1 on the left y
    // axis, and releasing it sends 0.
    const float sign = (b_ == Up || b_ == Left) ? -1.0f : 1.0f;  // SDL's y points down
    switch (source_) {
        case Source::Key:
            in.kind = RawInput::Kind::Key;
            in.code = a_;
            // Only the first scancode is sent, which is enough because Read accepts either.
            break;
        case Source::PadButton:
            in.kind = RawInput::Kind::PadButton;
            in.code = a_;
            break;
        case Source::PadTrigger:
            in.kind = RawInput::Kind::PadAxis;
            in.code = a_ == 0 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            in.value = press ? 1.0f : 0.0f;
            break;
        case Source::PadStickDirection: {
            const bool vertical = b_ == Up || b_ == Down;
            in.kind = RawInput::Kind::PadAxis;
            in.code = a_ == 0 ? (vertical ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX)
                              : (vertical ? SDL_CONTROLLER_AXIS_RIGHTY : SDL_CONTROLLER_AXIS_RIGHTX);
            in.value = press ? sign : 0.0f;
            break;
        }
        case Source::JoyButton:
            in.kind = RawInput::Kind::JoyButton;
            in.code = a_;
            break;
        case Source::JoyStickDirection:
            in.kind = RawInput::Kind::JoyAxis;
            // Joystick axis 1 is the vertical one and 0 the horizontal one, so "stick/left" sends
            // -1 on axis 0.
            in.code = (b_ == Up || b_ == Down) ? 1 : 0;
            in.value = press ? sign : 0.0f;
            break;
        case Source::MouseButton:
            in.kind = RawInput::Kind::MouseButton;
            in.code = a_;
            break;
        // Whole sticks, stick axes, the dpad, pointer positions, scroll and touch have no single
        // press, so the event keeps its default kind with just the id and the down flag set.
        default:
            break;
    }
    return in;
}

// Collects paths first and resolves them at the end. The event's value is not looked at, so a
// stick event lists all four directions whichever way it moved.
std::vector<InputControl> InputControl::ControlsMovedBy(const RawInput& in) {
    std::vector<std::string> paths;
    // The directions come before the whole stick, so a caller that takes the first match gets a
    // button-like control. The x and y axes are not listed.
    const auto stick = [&](const std::string& base) {
        for (const char* d : kDirections) paths.push_back(base + "/" + d);
        paths.push_back(base);
    };
    using K = RawInput::Kind;
    switch (in.kind) {
        case K::Key:
            // A key without a name adds nothing, and the result is then empty.
            if (const char* name = ControlNames::KeyName(in.code))
                paths.push_back(Path(DeviceKind::Keyboard, name));
            break;
        case K::PadButton:
            for (const auto& [name, button] : kPadButtons) {
                if (button == in.code) paths.push_back(Path(DeviceKind::Gamepad, name));
            }
            break;
        case K::PadAxis:
            // The two triggers and the left stick are told apart by axis code; any other axis
            // counts as the right stick.
            if (in.code == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                paths.push_back("<Gamepad>/leftTrigger");
            else if (in.code == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                paths.push_back("<Gamepad>/rightTrigger");
            else if (in.code == SDL_CONTROLLER_AXIS_LEFTX || in.code == SDL_CONTROLLER_AXIS_LEFTY)
                stick("<Gamepad>/leftStick");
            else
                stick("<Gamepad>/rightStick");
            break;
        case K::PadStick:
            stick(in.code == 0 ? "<Gamepad>/leftStick" : "<Gamepad>/rightStick");
            break;
        case K::JoyButton:
            // Undoes the numbering of ResolveJoystick: code 0 is the trigger and code 3 is
            // "button4".
            paths.push_back(in.code == 0 ? std::string("<Joystick>/trigger")
                                         : "<Joystick>/button" + std::to_string(in.code + 1));
            break;
        case K::JoyAxis:
        case K::JoyStick:
            stick("<Joystick>/stick");
            break;
        case K::MouseButton:
            // The code comes from the event and indexes the name table, so buttons beyond the five
            // named ones are left out.
            if (in.code >= 0 && in.code < static_cast<int>(kMouseButtons.size()))
                paths.push_back(Path(DeviceKind::Mouse, kMouseButtons[in.code]));
            break;
        default:
            break;
    }
    std::vector<InputControl> out;
    for (const std::string& p : paths) {
        // A path that does not resolve is dropped: joystick code 99 makes "button100", whose three
        // digits ResolveJoystick does not accept.
        if (auto controls = Resolve(p)) out.push_back(controls->front());
    }
    return out;
}

}  // namespace engine
