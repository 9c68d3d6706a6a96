#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineModule.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/input/InputActionChange.hpp"
#include "engine/input/InputDevices.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/NamedButtons.hpp"

union SDL_Event;

namespace engine {

class CallbackContext;
class InputAction;
class InputActionAsset;
class InputActionMap;
class RebindingOperation;

// The input update of every frame, before the fixed steps: raw input from SDL (polled here, or handed in by
// the window owner through HandleEvent), from tests and from an input script, applied one change at a time
// to the device states, to the action maps it tracks (callbacks on the main thread, in map order and then
// binding order), to interactive rebinds and to the named buttons. Works at time scale 0.
class InputSystem : public EngineModule {
  public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    int order() const override { return InputOrder; }
    void PollInput() override;

    // --- feeding ---
    // An event polled by the window owner; from the first such call this system stops polling SDL itself.
    void HandleEvent(const SDL_Event& event);
    // With a window and nobody handing events in, the input update polls SDL and passes what is not input
    // here (without a handler, a quit event asks the engine to quit).
    void SetOtherEventHandler(std::function<void(const SDL_Event&)> handler) {
        otherEvents_ = std::move(handler);
    }
    bool pollsSdl() const;
    // A window owner that polls SDL itself says so before the first frame (and then hands events in).
    void SetPollsSdl(bool poll);
    // Used at the next input update, in order.
    void Queue(RawInput input) { queue_.push_back(std::move(input)); }

    // --- scripted input (tests, input scripts); used at the next input update ---
    // A control that can be pressed ("<Keyboard>/space", "<Gamepad>/leftStick/down"); false, with a log
    // line, for anything else. A gamepad or joystick control makes a scripted device when none is there.
    bool Press(const std::string& controlPath);
    bool Release(const std::string& controlPath);
    // The first control of the action's bindings that can be pressed.
    bool PressAction(const InputAction& action);
    bool ReleaseAction(const InputAction& action);
    // "<Gamepad>/leftStick", "<Gamepad>/rightStick" or "<Joystick>/stick", y up, before the dead zone.
    bool SetStick(const std::string& stickPath, Vector2 value);
    // A trigger (0..1) or one stick axis ("<Gamepad>/leftStick/x", y up), before the dead zone.
    bool SetAxis(const std::string& controlPath, float value);
    void TypeText(const std::string& utf8);
    void MoveMouse(Vector2 position);
    void ScrollMouse(Vector2 delta);
    void SetMouseButton(int button, bool down);
    void TouchDown(int64_t finger, Vector2 position);
    void TouchMove(int64_t finger, Vector2 position);
    void TouchUp(int64_t finger, Vector2 position);
    int AddGamepad(const std::string& name = "Scripted Gamepad");
    int AddJoystick(const std::string& name = "Scripted Joystick");
    bool RemoveDevice(int deviceId);
    // Replays from the next update; its frames count input updates from 0.
    void SetScript(InputScript script);

    // --- action sets ---
    // One shared instance per path (relative to the content folder); nullptr, logged, when it cannot load.
    std::shared_ptr<InputActionAsset> LoadAsset(const std::string& path);
    // Puts an asset made in code under a path, tracked.
    void RegisterAsset(const std::string& path, std::shared_ptr<InputActionAsset> asset);
    void Track(InputActionAsset& asset);
    void Untrack(InputActionAsset& asset);
    void Track(InputActionMap& map);
    void Untrack(InputActionMap& map);

    // --- bound-controls-changed notification; one registration per owner key ---
    void AddActionChangeListener(const void* owner, std::function<void(const InputActionChange&)> listener);
    void RemoveActionChangeListener(const void* owner);
    void NotifyBoundControlsChanged(const InputActionChange& change);

    // --- interactive rebinding (RebindingOperation registers itself) ---
    void AddRebind(const std::shared_ptr<RebindingOperation>& operation);
    void RemoveRebind(const RebindingOperation* operation);

    // --- state ---
    const InputDevices& devices() const { return devices_; }
    std::vector<InputDevice> deviceList() const { return devices_.List(); }
    // The device whose control changed last (0 before any).
    int lastUsedDeviceId() const { return lastDevice_; }
    // Input updates so far; the first is 1.
    uint64_t updateCount() const { return update_; }
    // The frame clock (for callbacks) and unscaled time (for rebind waits).
    double now() const;
    double realTime() const;

    NamedButtons& buttons() { return buttons_; }
    bool GetButton(const std::string& name) const { return buttons_.GetButton(name); }
    bool GetButtonDown(const std::string& name) const { return buttons_.GetButtonDown(name); }
    bool GetButtonUp(const std::string& name) const { return buttons_.GetButtonUp(name); }
    // Keys and gamepad buttons that went down this frame; never mouse buttons, never key repeats.
    bool anyKeyDown() const { return devices_.anyKeyDown(); }
    // UTF-8 text typed this frame.
    const std::string& inputString() const { return devices_.typed(); }
    bool GetKey(int scancode) const { return devices_.keyboard().IsDown(scancode); }
    bool GetKeyDown(int scancode) const { return devices_.keyboard().WasPressedThisFrame(scancode); }
    bool GetKeyUp(int scancode) const { return devices_.keyboard().WasReleasedThisFrame(scancode); }
    int touchCount() const { return devices_.touchscreen().touchCount(); }
    std::vector<Touch> touches() const { return devices_.touchscreen().touches(); }
    // Screen pixels, origin at the lower left.
    Vector2 mousePosition() const { return devices_.mouse().position(); }
    bool GetMouseButton(int button) const { return devices_.mouse().IsButtonDown(button); }
    bool GetMouseButtonDown(int button) const { return devices_.mouse().WasButtonPressedThisFrame(button); }
    bool GetMouseButtonUp(int button) const { return devices_.mouse().WasButtonReleasedThisFrame(button); }

    // --- the context of the action callback running now, for handlers called by name ---
    const CallbackContext* currentContext() const { return context_; }
    class ContextScope {
      public:
        ContextScope(InputSystem& system, const CallbackContext& context);
        ~ContextScope();
        ContextScope(const ContextScope&) = delete;
        ContextScope& operator=(const ContextScope&) = delete;

      private:
        InputSystem& system_;
        const CallbackContext* previous_;
    };

  private:
    void Process(const RawInput& input);
    void UpdateActions();
    void PollSdl();
    void StartTextInput();
    void RunScript(int64_t frame);
    bool PressControl(const std::string& controlPath, bool press);
    int64_t ScriptedSdlId(DeviceKind kind);

    InputDevices devices_;
    NamedButtons buttons_;
    std::vector<RawInput> queue_;
    std::vector<InputActionMap*> maps_;
    std::vector<InputActionAsset*> assets_;
    std::map<std::string, std::shared_ptr<InputActionAsset>> loaded_;
    std::vector<std::pair<const void*, std::function<void(const InputActionChange&)>>> changeListeners_;
    std::vector<std::weak_ptr<RebindingOperation>> rebinds_;
    std::function<void(const SDL_Event&)> otherEvents_;
    std::optional<InputScript> script_;
    size_t scriptNext_ = 0;
    const CallbackContext* context_ = nullptr;
    uint64_t update_ = 0;
    int lastDevice_ = 0;
    bool externalEvents_ = false;
    bool controllersInitialised_ = false;
    bool textInputStarted_ = false;
};

}  // namespace engine
