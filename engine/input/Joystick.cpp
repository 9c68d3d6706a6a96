/*
 * Keeps one joystick's buttons and axes, and tells the caller whether a setter really changed
 * anything.
 */
#include "engine/input/Joystick.hpp"

#include <algorithm>

#include "engine/input/Gamepad.hpp"

namespace engine {
namespace {

constexpr int kMaxButtons = 64;

}  // namespace

void Joystick::Closer::operator()(SDL_Joystick* j) const {
    if (j) SDL_JoystickClose(j);
}

Joystick::Joystick(int deviceId, int64_t sdlId, std::string name, SDL_Joystick* handle)
    : deviceId_(deviceId), sdlId_(sdlId), name_(std::move(name)), handle_(handle) {}

Vector2 Joystick::stick() const {
    // Axis 1 is stored pointing down; adding to or subtracting from 0 also turns -0 into 0.
    return Gamepad::ApplyDeadzone(Vector2(axes_[0] + 0.0f, 0.0f - axes_[1]));
}

bool Joystick::SetButton(int b, bool down) {
    if (b < 0 || b >= kMaxButtons) return false;
    // Grows on demand: button 5 on an empty list makes six entries.
    if (b >= static_cast<int>(buttons_.size())) buttons_.resize(b + 1, false);
    if (buttons_[b] == down) return false;
    buttons_[b] = down;
    return true;
}

bool Joystick::SetAxis(int a, float value) {
    if (a < 0 || a > 1 || axes_[a] == value) return false;
    axes_[a] = value;
    return true;
}

bool Joystick::SetStick(Vector2 yUp) {
    // Both axes are set before the test, so || cannot skip the second.
    const bool changedX = SetAxis(0, std::clamp(yUp.x, -1.0f, 1.0f));
    const bool changedY = SetAxis(1, std::clamp(-yUp.y, -1.0f, 1.0f));
    return changedX || changedY;
}

}  // namespace engine
