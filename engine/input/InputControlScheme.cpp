/*
 * Decides whether a set of devices fits a control scheme by turning each requirement's path into a
 * device kind and comparing kinds only.
 */
#include "engine/input/InputControlScheme.hpp"

#include <algorithm>

namespace engine {
namespace {

// Accepts a bare layout only: "<Gamepad>" has 9 characters, so the 7 inside the brackets are
// looked up, while "<Keyboard>/space" gives nullopt.
std::optional<DeviceKind> KindOf(const std::string& devicePath) {
    if (devicePath.size() < 3 || devicePath.front() != '<' || devicePath.back() != '>') return std::nullopt;
    return KindFromLayout(std::string_view(devicePath).substr(1, devicePath.size() - 2));
}

}  // namespace

bool InputControlScheme::Supports(DeviceKind kind) const {
    return std::any_of(devices.begin(), devices.end(),
                       [&](const DeviceRequirement& r) { return KindOf(r.devicePath) == kind; });
}

std::vector<DeviceKind> InputControlScheme::RequiredKinds() const {
    std::vector<DeviceKind> out;
    for (const DeviceRequirement& r : devices) {
        if (const auto k = KindOf(r.devicePath); k && !r.isOptional) out.push_back(*k);
    }
    return out;
}

// An empty list fails even when every requirement is optional. Numbers do not count: one gamepad
// satisfies two gamepad requirements.
bool InputControlScheme::Matches(const std::vector<InputDevice>& list) const {
    if (list.empty()) return false;
    for (const InputDevice& d : list) {
        if (!Supports(d.kind)) return false;
    }
    for (DeviceKind k : RequiredKinds()) {
        if (std::none_of(list.begin(), list.end(), [&](const InputDevice& d) { return d.kind == k; }))
            return false;
    }
    return true;
}

}  // namespace engine
