#pragma once

#include <SDL_joystick.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.hpp"

namespace engine {

// A joystick that SDL does not know as a game controller: its first two axes are the stick
// (dead zone as on gamepads, y up) and button 0 is the trigger.
class Joystick {
  public:
    Joystick(int deviceId, int64_t sdlId, std::string name, SDL_Joystick* handle);

    int deviceId() const { return deviceId_; }
    int64_t sdlId() const { return sdlId_; }
    const std::string& name() const { return name_; }

    Vector2 stick() const;
    bool button(int b) const { return b >= 0 && b < static_cast<int>(buttons_.size()) && buttons_[b]; }

    // --- driven by InputDevices; true when the state changed ---
    bool SetButton(int b, bool down);
    bool SetAxis(int a, float value);
    bool SetStick(Vector2 yUp);

  private:
    struct Closer {
        void operator()(SDL_Joystick* j) const;
    };

    int deviceId_;
    int64_t sdlId_;
    std::string name_;
    std::unique_ptr<SDL_Joystick, Closer> handle_;
    float axes_[2] = {0.0f, 0.0f};
    std::vector<bool> buttons_;
};

}  // namespace engine
