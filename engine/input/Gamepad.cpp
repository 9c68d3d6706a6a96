/*
 * Holds the last button and axis values fed in through the setters and derives stick, trigger and
 * d-pad readings from them on demand. Axes are stored in SDL's orientation, with y down; stick()
 * flips y on the way out and SetStick flips it on the way in. The dead zone is applied on reading,
 * so axis() still returns the unfiltered value.
 */
#include "engine/input/Gamepad.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr float kDeadzoneMin = 0.125f;
constexpr float kDeadzoneMax = 0.925f;

}  // namespace

void Gamepad::Closer::operator()(SDL_GameController* c) const {
    if (c) SDL_GameControllerClose(c);
}

Gamepad::Gamepad(int deviceId, int64_t sdlId, std::string name, SDL_GameController* handle)
    : deviceId_(deviceId), sdlId_(sdlId), name_(std::move(name)), handle_(handle) {}

Vector2 Gamepad::ApplyDeadzone(Vector2 raw) {
    const float m = raw.magnitude();
    if (m < kDeadzoneMin) return Vector2::zero();
    // Maps 0.125..0.925 onto 0..1, so a magnitude of 0.525 gives 0.4 / 0.8 = 0.5. The early return
    // above also keeps a zero magnitude out of the division below.
    const float scaled = (std::min(m, kDeadzoneMax) - kDeadzoneMin) / (kDeadzoneMax - kDeadzoneMin);
    return raw / m * scaled;
}

float Gamepad::NormalizeAxis(int16_t raw) {
    // -32768 / 32767 falls just below -1, hence the clamp.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

Vector2 Gamepad::stick(int which) const {
    const int x = which == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
    const int y = which == 0 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
    return ApplyDeadzone(Vector2(axes_[x] + 0.0f, 0.0f - axes_[y]));  // + 0: no negative zeros
}

float Gamepad::trigger(int which) const {
    return std::clamp(axes_[which == 0 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT],
                      0.0f, 1.0f);
}

Vector2 Gamepad::dpad() const {
    const Vector2 v(static_cast<float>(buttons_[SDL_CONTROLLER_BUTTON_DPAD_RIGHT]) -
                        static_cast<float>(buttons_[SDL_CONTROLLER_BUTTON_DPAD_LEFT]),
                    static_cast<float>(buttons_[SDL_CONTROLLER_BUTTON_DPAD_UP]) -
                        static_cast<float>(buttons_[SDL_CONTROLLER_BUTTON_DPAD_DOWN]));
    // Without this a diagonal such as (1, 1) would be longer than a single direction.
    return v.normalized();
}

bool Gamepad::SetButton(int b, bool down) {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX || buttons_[b] == down) return false;
    buttons_[b] = down;
    return true;
}

bool Gamepad::SetAxis(int a, float value) {
    if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX || axes_[a] == value) return false;
    axes_[a] = value;
    return true;
}

bool Gamepad::SetStick(int which, Vector2 yUp) {
    const int x = which == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
    const int y = which == 0 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
    // Both axes are set before the results are combined; a direct || would skip y whenever x
    // changed.
    const bool changedX = SetAxis(x, std::clamp(yUp.x, -1.0f, 1.0f));
    const bool changedY = SetAxis(y, std::clamp(-yUp.y, -1.0f, 1.0f));
    return changedX || changedY;
}

}  // namespace engine
