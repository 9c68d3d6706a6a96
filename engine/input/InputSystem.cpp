/*
 * Turns raw input into device state, action callbacks, rebinds and named buttons each time
 * PollInput runs. Scripted calls and events from a window owner wait in one queue; PollInput then
 * takes the input script's events, the queue and SDL's own events, in that order, and passes them
 * one by one to Process. Process applies an input to the devices, shows it to the rebinds and, if
 * something changed, updates the tracked maps and the buttons before the next input is looked at.
 * The tracking lists do not own their entries, and callbacks may change them, so the update loops
 * run on copies.
 */
#include "engine/input/InputSystem.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/RebindingOperation.hpp"
#include "engine/input/SdlInputTranslator.hpp"

namespace engine {

InputSystem::InputSystem(Engine& engine) : EngineModule(engine) {
    const auto& content = engine.config().contentDir;
    std::error_code ec;
    // The error_code overload makes a failed lookup count as a missing file instead of throwing
    // out of the constructor.
    if (!content.empty() && std::filesystem::exists(content / "input" / "buttons.json", ec))
        buttons_.Load(content / "input" / "buttons.json");
    if (!engine.config().headless) {
        // A failure costs the gamepads but not the system; the flag then stays false, so the
        // destructor does not quit a subsystem that never started.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            controllersInitialised_ = true;
        } else {
            Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
        }
    }
}

InputSystem::~InputSystem() {
    // loaded_ releases its assets after this body has run, so maps and assets are detached first,
    // while the system is still whole.
    for (InputActionMap* map : maps_) map->DetachFromSystem();
    for (InputActionAsset* asset : assets_) asset->DetachFromSystem();
    const auto ops = rebinds_;  // disposing removes them from the list
    for (const auto& weak : ops) {
        if (auto op = weak.lock()) op->Dispose();
    }
    // Device handles have to be closed while the SDL subsystem is still up; left to the member
    // destructors, that would come after the quit below.
    devices_.CloseAll();
    if (controllersInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputSystem::pollsSdl() const {
    return !engine().config().headless && !externalEvents_;
}

double InputSystem::now() const {
    return engine().time().timeAsDouble();
}
double InputSystem::realTime() const {
    return engine().time().unscaledTimeAsDouble();
}

// --- the update ---

void InputSystem::PollInput() {
    ++update_;
    buttons_.BeginUpdate(update_);
    if (devices_.BeginUpdate(update_)) UpdateActions();
    // Taken out before the script runs, because RunScript drains queue_ as well; script events are
    // therefore applied first. Input that a callback queues while these are processed waits for
    // the next update.
    std::vector<RawInput> queued;
    queued.swap(queue_);
    // The first update has update_ 1 and is script frame 0.
    RunScript(static_cast<int64_t>(update_) - 1);
    for (const RawInput& in : queued) Process(in);
    StartTextInput();
    if (pollsSdl()) PollSdl();
    const double t = realTime();
    const auto ops = rebinds_;
    for (const auto& weak : ops) {
        if (auto op = weak.lock()) op->Tick(t);
    }
}

// Rebinds see an input even when it changed nothing, and before the actions react to it. Updating
// the actions per input rather than per frame lets a press and a release that arrive in one update
// both reach them.
void InputSystem::Process(const RawInput& input) {
    const InputDevices::Applied applied = devices_.Apply(input);
    if (applied.changed && applied.deviceId != 0) lastDevice_ = applied.deviceId;
    const double t = realTime();
    const auto ops = rebinds_;
    for (const auto& weak : ops) {
        if (auto op = weak.lock()) op->OnRawInput(input, devices_, t);
    }
    if (applied.changed) UpdateActions();
}

void InputSystem::UpdateActions() {
    // Callbacks may add or drop maps; each map still tracked gets its turn.
    const std::vector<InputActionMap*> maps = maps_;
    for (InputActionMap* map : maps) {
        // A map dropped by an earlier callback may already be destroyed, so its address is looked
        // up before the map is touched.
        if (std::find(maps_.begin(), maps_.end(), map) != maps_.end()) map->Update();
    }
    buttons_.Update(devices_);
}

// Tried again at each update until SDL's video subsystem is up, which may happen after this system
// is built; the flag then stops further calls.
void InputSystem::StartTextInput() {
    if (textInputStarted_ || engine().config().headless || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (engine().application().isMobilePlatform()) return;  // typed text is a desktop feature
    SDL_StartTextInput();
    textInputStarted_ = true;
}

void InputSystem::PollSdl() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (auto in =
                SdlInputTranslator::Translate(e, engine().display().width(), engine().display().height())) {
            // With a handler set, a quit event goes to the handler alone, which then has to end
            // the program itself.
            Process(*in);
        } else if (otherEvents_) {
            otherEvents_(e);
        } else if (e.type == SDL_QUIT) {
            engine().RequestQuit();
        }
    }
}

// Even an event that is not input switches SDL polling off. Input is only queued here, so device
// states still change inside PollInput; other events are dropped, as the caller already has them.
void InputSystem::HandleEvent(const SDL_Event& event) {
    externalEvents_ = true;
    if (auto in =
            SdlInputTranslator::Translate(event, engine().display().width(), engine().display().height()))
        Queue(std::move(*in));
}

// --- scripted input ---

void InputSystem::SetScript(InputScript script) {
    script_ = std::move(script);
    scriptNext_ = 0;
}

void InputSystem::RunScript(int64_t frame) {
    if (!script_) return;
    const auto& events = script_->events();
    while (scriptNext_ < events.size() && events[scriptNext_].frame <= frame) {
        const InputScript::Event& e = events[scriptNext_++];
        // A point event has an empty control too, so it must be tested before the text case.
        if (e.point)
            MoveMouse({e.point->first, e.point->second});
        else if (e.control.empty())
            TypeText(e.text);
        else
            PressControl(e.control, e.press);
    }
    // The loop above only queues, so its references into script_ stay valid; callbacks first run
    // here, where one may replace the script or queue more input.
    std::vector<RawInput> mine;
    mine.swap(queue_);
    for (const RawInput& in : mine) Process(in);
}

// Uses the first connected device of the kind, and adds a scripted one at once if there is none.
// Kinds other than gamepad and joystick get 0.
int64_t InputSystem::ScriptedSdlId(DeviceKind kind) {
    if (kind == DeviceKind::Gamepad) {
        if (devices_.gamepads().empty()) devices_.AddScriptedGamepad("Scripted Gamepad");
        return devices_.gamepads().front()->sdlId();
    }
    if (kind == DeviceKind::Joystick) {
        if (devices_.joysticks().empty()) devices_.AddScriptedJoystick("Scripted Joystick");
        return devices_.joysticks().front()->sdlId();
    }
    return 0;
}

// The path must resolve to exactly one control. True means that the input was queued, not that it
// has been applied.
bool InputSystem::PressControl(const std::string& controlPath, bool press) {
    const auto controls = InputControl::Resolve(controlPath);
    if (!controls || controls->size() != 1 || !controls->front().IsPressable()) {
        Log::Error("Input: '" + controlPath + "' is not a control that can be pressed");
        return false;
    }
    const InputControl& c = controls->front();
    Queue(c.PressInput(press, ScriptedSdlId(c.device())));
    return true;
}

bool InputSystem::Press(const std::string& controlPath) {
    return PressControl(controlPath, true);
}
bool InputSystem::Release(const std::string& controlPath) {
    return PressControl(controlPath, false);
}

namespace {

// Goes through the bindings in order, skipping paths that do not resolve. It returns the control's
// own path and not the binding's, since a binding may match several controls and PressControl
// accepts just one.
std::string FirstPressablePath(const InputAction& action) {
    for (int i = 0; i < action.bindingCount(); ++i) {
        const auto controls = InputControl::Resolve(action.binding(i).effectivePath());
        if (!controls) continue;
        for (const InputControl& c : *controls) {
            if (c.IsPressable()) return c.path();
        }
    }
    return {};
}

}  // namespace

bool InputSystem::PressAction(const InputAction& action) {
    const std::string path = FirstPressablePath(action);
    if (path.empty()) {
        Log::Error("Input: action " + action.fullName() + " has no control that can be pressed");
        return false;
    }
    return Press(path);
}

// The path is looked up anew, so the bindings must not change between press and release if both
// are to reach the same control.
bool InputSystem::ReleaseAction(const InputAction& action) {
    const std::string path = FirstPressablePath(action);
    return !path.empty() && Release(path);
}

bool InputSystem::SetStick(const std::string& stickPath, Vector2 value) {
    const auto controls = InputControl::Resolve(stickPath);
    // Anything but a single match becomes None, so the check below also guards the front() calls
    // after it.
    const InputControl::Source source =
        controls && controls->size() == 1 ? controls->front().source() : InputControl::Source::None;
    if (source != InputControl::Source::PadStick && source != InputControl::Source::JoyStick) {
        Log::Error("Input: '" + stickPath + "' is not a stick");
        return false;
    }
    RawInput in;
    in.kind = source == InputControl::Source::PadStick ? RawInput::Kind::PadStick : RawInput::Kind::JoyStick;
    in.code = controls->front().a();
    in.id = ScriptedSdlId(controls->front().device());
    in.position = value;
    Queue(std::move(in));
    return true;
}

bool InputSystem::SetAxis(const std::string& controlPath, float value) {
    const auto controls = InputControl::Resolve(controlPath);
    const InputControl* c = controls && controls->size() == 1 ? &controls->front() : nullptr;
    RawInput in;
    in.value = value;
    if (c && c->source() == InputControl::Source::PadTrigger) {
        in.kind = RawInput::Kind::PadAxis;
        in.code = c->a() == 0 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    } else if (c && c->source() == InputControl::Source::PadStickAxis) {
        in.kind = RawInput::Kind::PadAxis;
        const bool y = c->b() == 1;
        in.code = c->a() == 0 ? (y ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX)
                              : (y ? SDL_CONTROLLER_AXIS_RIGHTY : SDL_CONTROLLER_AXIS_RIGHTX);
        // For example, 0.5 (up) is sent as -0.5.
        if (y) in.value = -value;  // SDL's y points down
    } else if (c && c->source() == InputControl::Source::JoyStickAxis) {
        in.kind = RawInput::Kind::JoyAxis;
        in.code = c->b();
        if (c->b() == 1) in.value = -value;
    } else {
        Log::Error("Input: '" + controlPath + "' is not a trigger or a stick axis");
        return false;
    }
    in.id = ScriptedSdlId(c->device());
    Queue(std::move(in));
    return true;
}

void InputSystem::TypeText(const std::string& utf8) {
    RawInput in;
    in.kind = RawInput::Kind::Text;
    in.text = utf8;
    Queue(std::move(in));
}

void InputSystem::MoveMouse(Vector2 position) {
    RawInput in;
    in.kind = RawInput::Kind::MouseMove;
    in.position = position;
    Queue(std::move(in));
}

void InputSystem::ScrollMouse(Vector2 delta) {
    RawInput in;
    in.kind = RawInput::Kind::MouseWheel;
    in.position = delta;
    Queue(std::move(in));
}

void InputSystem::SetMouseButton(int button, bool down) {
    RawInput in;
    in.kind = RawInput::Kind::MouseButton;
    in.code = button;
    in.down = down;
    Queue(std::move(in));
}

namespace {

// The finger number travels in id, the field that holds the SDL device id for sticks and axes, so
// kind decides how id is read.
RawInput FingerInput(RawInput::Kind kind, int64_t finger, Vector2 position) {
    RawInput in;
    in.kind = kind;
    in.id = finger;
    in.position = position;
    return in;
}

}  // namespace

void InputSystem::TouchDown(int64_t finger, Vector2 position) {
    Queue(FingerInput(RawInput::Kind::FingerDown, finger, position));
}
void InputSystem::TouchMove(int64_t finger, Vector2 position) {
    Queue(FingerInput(RawInput::Kind::FingerMove, finger, position));
}
void InputSystem::TouchUp(int64_t finger, Vector2 position) {
    Queue(FingerInput(RawInput::Kind::FingerUp, finger, position));
}

// Takes effect at once, unlike the queued input above.
int InputSystem::AddGamepad(const std::string& name) {
    return devices_.AddScriptedGamepad(name);
}
int InputSystem::AddJoystick(const std::string& name) {
    return devices_.AddScriptedJoystick(name);
}

// The actions are updated right here, so their callbacks can run inside this call rather than in
// PollInput.
bool InputSystem::RemoveDevice(int deviceId) {
    if (!devices_.Remove(deviceId)) return false;
    UpdateActions();
    return true;
}

// --- action sets ---

std::shared_ptr<InputActionAsset> InputSystem::LoadAsset(const std::string& path) {
    if (const auto it = loaded_.find(path); it != loaded_.end()) return it->second;
    auto asset = InputActionAsset::LoadFile(engine().assets().Resolve(path));
    if (asset) Track(*asset);
    loaded_[path] = asset;  // a failure is remembered too, so it is reported once
    return asset;
}

// A null asset is stored like a failed load: LoadAsset then returns nullptr for the path without
// trying the file.
void InputSystem::RegisterAsset(const std::string& path, std::shared_ptr<InputActionAsset> asset) {
    if (asset) Track(*asset);
    loaded_[path] = std::move(asset);
}

// An asset belongs to one system at a time, so it leaves the old one first. A repeated call
// returns before the map loop and does not pick up maps added since.
void InputSystem::Track(InputActionAsset& asset) {
    if (asset.system() == this) return;
    if (asset.system()) asset.system()->Untrack(asset);
    asset.AttachToSystem(*this);
    assets_.push_back(&asset);
    for (const auto& map : asset.maps()) Track(*map);
}

// Detaches without asking which system holds the asset, so call it on the one that tracks it. A
// loaded asset stays in loaded_, and LoadAsset will hand it out again untracked.
void InputSystem::Untrack(InputActionAsset& asset) {
    std::erase(assets_, &asset);
    asset.DetachFromSystem();
    for (const auto& map : asset.maps()) Untrack(*map);
}

void InputSystem::Track(InputActionMap& map) {
    if (map.system() == this) return;
    if (map.system()) map.system()->Untrack(map);
    map.AttachToSystem(*this);
    maps_.push_back(&map);
}

void InputSystem::Untrack(InputActionMap& map) {
    std::erase(maps_, &map);
    map.DetachFromSystem();
}

// --- notifications ---

void InputSystem::AddActionChangeListener(const void* owner,
                                          std::function<void(const InputActionChange&)> listener) {
    for (auto& [key, l] : changeListeners_) {
        if (key == owner) {
            l = std::move(listener);
            return;
        }
    }
    changeListeners_.emplace_back(owner, std::move(listener));
}

void InputSystem::RemoveActionChangeListener(const void* owner) {
    std::erase_if(changeListeners_, [&](const auto& e) { return e.first == owner; });
}

// Listeners may add or remove registrations while they run. Keys are collected first and looked up
// again one by one, so a removed listener is skipped and a new one waits for the next change.
void InputSystem::NotifyBoundControlsChanged(const InputActionChange& change) {
    std::vector<const void*> keys;
    for (const auto& e : changeListeners_) keys.push_back(e.first);
    for (const void* key : keys) {
        auto it = std::find_if(changeListeners_.begin(), changeListeners_.end(),
                               [&](const auto& e) { return e.first == key; });
        if (it == changeListeners_.end()) continue;
        // Copied because a listener that removes itself would otherwise destroy the function being
        // run.
        const auto listener = it->second;
        listener(change);
    }
}

// --- rebinding ---

void InputSystem::AddRebind(const std::shared_ptr<RebindingOperation>& operation) {
    rebinds_.push_back(operation);
}

// Also sweeps out entries whose operation is already gone.
void InputSystem::RemoveRebind(const RebindingOperation* operation) {
    std::erase_if(rebinds_, [&](const auto& weak) {
        const auto op = weak.lock();
        return !op || op.get() == operation;
    });
}

// --- context ---

InputSystem::ContextScope::ContextScope(InputSystem& system, const CallbackContext& context)
    : system_(system), previous_(system.context_) {
    system_.context_ = &context;
}

InputSystem::ContextScope::~ContextScope() {
    system_.context_ = previous_;
}

}  // namespace engine
