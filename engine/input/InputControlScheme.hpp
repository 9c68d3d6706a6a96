#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputDevice.hpp"

namespace engine {

// A control scheme: the binding group it uses and the devices it takes, each required or optional.
struct InputControlScheme {
    struct DeviceRequirement {
        std::string devicePath;  // "<Keyboard>"
        bool isOptional = false;
    };

    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> devices;

    bool Supports(DeviceKind kind) const;
    // Every required device kind is among the devices and every device is one the scheme takes.
    bool Matches(const std::vector<InputDevice>& list) const;
    std::vector<DeviceKind> RequiredKinds() const;
};

}  // namespace engine
