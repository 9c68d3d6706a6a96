/*
 * Translates between device kinds and the layout names used in control paths, with both directions
 * scanning one table.
 */
#include "engine/input/InputDevice.hpp"

#include <array>
#include <utility>

#include "engine/input/ControlNames.hpp"

namespace engine {
namespace {

// A new DeviceKind needs a row here and a larger array size; without the row its name comes out
// empty and its paths find no kind.
constexpr std::array<std::pair<DeviceKind, const char*>, 7> kLayouts{{
    {DeviceKind::Keyboard, "Keyboard"},
    {DeviceKind::Mouse, "Mouse"},
    {DeviceKind::Touchscreen, "Touchscreen"},
    {DeviceKind::Gamepad, "Gamepad"},
    {DeviceKind::Joystick, "Joystick"},
    {DeviceKind::Pen, "Pen"},
    {DeviceKind::XRController, "XRController"},
}};

}  // namespace

const char* LayoutName(DeviceKind kind) {
    for (const auto& [k, name] : kLayouts) {
        if (k == kind) return name;
    }
    return "";
}

std::optional<DeviceKind> KindFromLayout(std::string_view layout) {
    for (const auto& [k, name] : kLayouts) {
        if (ControlNames::EqualsIgnoreCase(layout, name)) return k;
    }
    return std::nullopt;
}

}  // namespace engine
