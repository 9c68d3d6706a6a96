#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Gamepad.hpp"
#include "engine/input/InputDevice.hpp"
#include "engine/input/Joystick.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/RawInput.hpp"
#include "engine/input/Touchscreen.hpp"

namespace engine {

// The state of every device, changed one raw input at a time. Keyboard, mouse and touchscreen always
// exist; gamepads and joysticks come and go (hot-plugged through SDL, or scripted).
class InputDevices {
  public:
    static constexpr int kKeyboardId = 1;
    static constexpr int kMouseId = 2;
    static constexpr int kTouchscreenId = 3;

    struct Applied {
        bool changed = false;  // a control value may have changed
        int deviceId = 0;
    };

    const Keyboard& keyboard() const { return keyboard_; }
    const Mouse& mouse() const { return mouse_; }
    const Touchscreen& touchscreen() const { return touchscreen_; }
    const std::vector<std::unique_ptr<Gamepad>>& gamepads() const { return gamepads_; }
    const std::vector<std::unique_ptr<Joystick>>& joysticks() const { return joysticks_; }
    std::vector<InputDevice> List() const;
    std::optional<InputDevice> Find(int deviceId) const;
    // The first device of a kind, if any.
    std::optional<InputDevice> FirstOfKind(DeviceKind kind) const;

    // Starts an input update: frame flags cleared, touch phases advanced. True when the scroll went
    // back to zero (a control change).
    bool BeginUpdate(uint64_t update);
    Applied Apply(const RawInput& input);

    // Keys and gamepad or joystick buttons that went down this update (never mouse buttons, never repeats).
    bool anyKeyDown() const { return anyKeyDown_; }
    // UTF-8 text typed this update.
    const std::string& typed() const { return typed_; }

    // Scripted devices; they take negative SDL ids. Returns the device id.
    int AddScriptedGamepad(const std::string& name);
    int AddScriptedJoystick(const std::string& name);
    bool Remove(int deviceId);
    // Closes every gamepad and joystick (before SDL's controller support shuts down).
    void CloseAll();
    Gamepad* FindGamepad(int64_t sdlId) const;
    Joystick* FindJoystick(int64_t sdlId) const;

  private:
    Applied ApplyPad(const RawInput& input);
    Applied ApplyJoystick(const RawInput& input);
    void OpenGamepad(int deviceIndex);
    void OpenJoystick(int deviceIndex);

    Keyboard keyboard_;
    Mouse mouse_;
    Touchscreen touchscreen_;
    std::vector<std::unique_ptr<Gamepad>> gamepads_;
    std::vector<std::unique_ptr<Joystick>> joysticks_;
    int nextDeviceId_ = 4;
    int64_t nextScriptedSdlId_ = -1;
    bool anyKeyDown_ = false;
    std::string typed_;
};

}  // namespace engine
