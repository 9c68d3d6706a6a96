#pragma once

#include <SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vector2.hpp"

namespace engine {

// One game controller through SDL's controller mapping, or a scripted one without an SDL handle.
// Stick values come with a radial dead zone and y pointing up.
class Gamepad {
  public:
    Gamepad(int deviceId, int64_t sdlId, std::string name, SDL_GameController* handle);

    int deviceId() const { return deviceId_; }
    int64_t sdlId() const { return sdlId_; }
    const std::string& name() const { return name_; }

    bool button(int b) const { return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && buttons_[b]; }
    // SDL's orientation: -1..1, y down; triggers 0..1.
    float axis(int a) const { return a >= 0 && a < SDL_CONTROLLER_AXIS_MAX ? axes_[a] : 0.0f; }
    // 0 left, 1 right.
    Vector2 stick(int which) const;
    float trigger(int which) const;
    Vector2 dpad() const;

    // --- driven by InputDevices; true when the state changed ---
    bool SetButton(int b, bool down);
    bool SetAxis(int a, float value);
    bool SetStick(int which, Vector2 yUp);

    // Radial dead zone: below 0.125 nothing, above 0.925 full, rescaled between.
    static Vector2 ApplyDeadzone(Vector2 raw);
    // Raw SDL axis value to -1..1.
    static float NormalizeAxis(int16_t raw);

  private:
    struct Closer {
        void operator()(SDL_GameController* c) const;
    };

    int deviceId_;
    int64_t sdlId_;
    std::string name_;
    std::unique_ptr<SDL_GameController, Closer> handle_;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons_{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
};

}  // namespace engine
