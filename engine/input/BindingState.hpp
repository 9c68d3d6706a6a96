#pragma once

#include <string>
#include <vector>

#include "engine/input/InputControl.hpp"
#include "engine/input/InputValue.hpp"

namespace engine {

// What a map keeps per binding while it runs: the resolved controls and the last value seen.
struct BindingState {
    std::vector<InputControl> controls;
    int action = -1;  // index of the action in its map; -1 when the binding names no action of the map
    int part = -1;    // InputControl::Direction of a composite part
    InputValue value;
    std::string controlPath;
    int deviceId = 0;
};

}  // namespace engine
