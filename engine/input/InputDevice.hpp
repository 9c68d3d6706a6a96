#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Device layouts that control paths name. Pen and XR controllers have no SDL source: their bindings
// are kept but never fire.
enum class DeviceKind { Keyboard, Mouse, Touchscreen, Gamepad, Joystick, Pen, XRController };

// One connected (or scripted) device as the rest of the game sees it.
struct InputDevice {
    int id = 0;
    DeviceKind kind = DeviceKind::Keyboard;
    std::string name;

    bool operator==(const InputDevice& o) const { return id == o.id; }
};

const char* LayoutName(DeviceKind kind);
// "Keyboard" -> Keyboard (letter case ignored); nullopt for a layout we do not know.
std::optional<DeviceKind> KindFromLayout(std::string_view layout);

}  // namespace engine
