#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vector2.hpp"

namespace engine {

// One change reported by a device, from SDL, a test or an input script. Positions are screen pixels with
// the origin at the lower left. Gamepad and joystick events name the device by its SDL instance id
// (negative for scripted devices); the added events carry the SDL device index in `code`.
struct RawInput {
    enum class Kind {
        Key,          // code: scancode
        Text,         // text: UTF-8
        MouseMove,    // position
        MouseButton,  // code: 0 left, 1 right, 2 middle, 3 back, 4 forward
        MouseWheel,   // position: the scroll of this event
        FingerDown,   // id: finger, position
        FingerMove,
        FingerUp,
        PadAdded,    // code: SDL device index
        PadRemoved,  // id: instance
        PadButton,   // id, code: SDL_GameControllerButton
        PadAxis,     // id, code: SDL_GameControllerAxis, value in SDL's orientation (-1..1, y down)
        PadStick,    // id, code: 0 left, 1 right; position with y up (both axes at once)
        JoyAdded,
        JoyRemoved,
        JoyButton,  // id, code: button index
        JoyAxis,    // id, code: axis index, value in SDL's orientation
        JoyStick,   // id; position with y up
    };

    Kind kind = Kind::Key;
    int code = 0;
    int64_t id = 0;
    bool down = false;
    float value = 0.0f;
    Vector2 position;
    std::string text;
};

}  // namespace engine
