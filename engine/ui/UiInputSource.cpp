/*
 * Carries input to the event system on the same object by two routes. Navigation, submit and
 * cancel arrive as action callbacks, hooked up in OnEnable and removed in OnDisable. Touches,
 * mouse, typed text and backspace are polled in Update. The component also installs the hook
 * through which the UI module switches SDL text entry.
 */
#include "engine/ui/UiInputSource.hpp"

#include <SDL.h>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/CallbackContext.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputCodecs.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiModule.hpp"

namespace engine {

namespace {

// Button indices as the input system's mouse queries take them.
constexpr int LeftButton = 0;
constexpr int RightButton = 1;
constexpr int MiddleButton = 2;

// Navigation reads as a direction; anything else (a mis-bound control) as none, never a throw.
Vector2 DirectionOf(const CallbackContext& c) {
    return c.value().type() == InputValue::Type::Vector2 ? c.ReadValue<Vector2>() : Vector2{};
}

}  // namespace

void UiInputSource::Reflect(TypeBuilder<UiInputSource>& t) {
    t.Field("actions", &UiInputSource::actions);
    t.Field("actionMap", &UiInputSource::actionMap);
}

InputSystem* UiInputSource::input() const {
    return &engine().Module<InputSystem>();
}

EventSystem* UiInputSource::events() const {
    return GetComponent<EventSystem>();
}

void UiInputSource::OnEnable() {
    Subscribe();
    // Focusing a text field brings up the system's text entry (the on-screen keyboard on a phone). The
    // desktop keeps text input on for typed codes, so it is only switched off on mobile platforms.
    const bool mobile = engine().application().isMobilePlatform();
    // The platform flag is captured by value, so the hook does not refer back to this component.
    engine().Module<UiModule>().SetTextInputHook([mobile](bool on) {
        // Without SDL video there is no text input to switch, so the request is dropped.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
        if (on)
            SDL_StartTextInput();
        else if (mobile)
            SDL_StopTextInput();
    });
}

void UiInputSource::OnDisable() {
    Unsubscribe();
    // Uses the lookup that may return null, so disabling also works when the UI module is not
    // there; an empty function uninstalls the hook.
    if (auto* ui = engine().FindModule<UiModule>()) ui->SetTextInputHook({});
}

void UiInputSource::Subscribe() {
    // Both early returns leave map_ null, which Unsubscribe takes to mean that nothing was hooked
    // up.
    if (!actions) {
        Log::Warning(ToString() + ": no input actions are set; only the mouse and touches reach the UI");
        return;
    }
    map_ = actions->FindActionMap(actionMap);
    if (!map_) {
        Log::Error(ToString() + ": the input actions have no map '" + actionMap + "'");
        return;
    }
    input()->Track(*actions);
    if (InputAction* nav = map_->FindAction("Navigate")) {
        // Callbacks are registered under this component as owner, the key that Unsubscribe removes
        // them by. The event system is looked up again at each call, so no pointer to it is kept.
        nav->performed.Add(this, [this](const CallbackContext& c) {
            if (EventSystem* es = events()) es->SetNavigationInput(DirectionOf(c));
        });
        // Releasing the control must reset the direction, or the last one would stay in force.
        nav->canceled.Add(this, [this](const CallbackContext&) {
            if (EventSystem* es = events()) es->SetNavigationInput({});
        });
    }
    if (InputAction* submit = map_->FindAction("Submit")) {
        submit->performed.Add(this, [this](const CallbackContext&) {
            if (EventSystem* es = events()) es->Submit();
        });
    }
    if (InputAction* cancel = map_->FindAction("Cancel")) {
        cancel->performed.Add(this, [this](const CallbackContext&) {
            if (EventSystem* es = events()) es->Cancel();
        });
    }
    map_->Enable();
}

void UiInputSource::Unsubscribe() {
    if (!map_) return;
    // These names must match the ones hooked up in Subscribe, or a callback holding this component
    // would be left behind.
    for (const char* name : {"Navigate", "Submit", "Cancel"}) {
        if (InputAction* a = map_->FindAction(name)) {
            a->performed.Remove(this);
            a->canceled.Remove(this);
        }
    }
    map_ = nullptr;
    // With the callbacks gone, no cancel can arrive for a direction still held, so it is cleared
    // here.
    if (EventSystem* es = events()) es->SetNavigationInput({});
}

// Gives a finger the lowest id not in use and remembers it until the finger lifts. With ids 0 and
// 2 taken, the search finds 0 used, moves on and settles on 1.
int UiInputSource::PointerIdOf(int64_t finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, used] : fingers_) taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void UiInputSource::FeedTouches(InputSystem& in, EventSystem& es) {
    for (const Touch& t : in.touches()) {
        const int id = PointerIdOf(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                es.PointerDown(t.position, id);
                break;
            case TouchPhase::Moved:
                es.PointerMove(t.position, id);
                break;
            // A resting finger has nothing new to report.
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                es.PointerUp(t.position, id);
                // Erased after the release is sent, so the release carries the same id as the
                // press and the id is then free for another finger.
                fingers_.erase(t.fingerId);
                break;
        }
    }
}

void UiInputSource::FeedMouse(InputSystem& in, EventSystem& es) {
    const Vector2 p = in.mousePosition();
    // Moves are sent just when the position differs from the last one seen.
    if (p != lastMouse_) {
        lastMouse_ = p;
        es.PointerMove(p);
    }
    if (in.touchCount() == 0) {
        const std::pair<int, PointerButton> buttons[] = {{LeftButton, PointerButton::Left},
                                                         {RightButton, PointerButton::Right},
                                                         {MiddleButton, PointerButton::Middle}};
        for (const auto& [index, button] : buttons) {
            // The mouse presses and releases under id -1, which cannot clash with finger ids, as
            // those count up from 0.
            if (in.GetMouseButtonDown(index)) es.PointerDown(p, -1, button);
            if (in.GetMouseButtonUp(index)) es.PointerUp(p, -1, button);
        }
    }
    const Vector2 wheel = in.devices().mouse().scroll();
    if (wheel != Vector2::zero()) es.Scroll(p, wheel);
}

void UiInputSource::Update() {
    EventSystem* es = events();
    // Nothing is polled while the event system is missing or off.
    if (!es || !es->isActiveAndEnabled()) return;
    InputSystem& in = *input();
    FeedTouches(in, *es);
    FeedMouse(in, *es);
    // Text goes in before backspace, so when both come in one frame the backspace acts after the
    // typed characters.
    if (!in.inputString().empty()) es->TypeText(in.inputString());
    if (in.GetKeyDown(SDL_SCANCODE_BACKSPACE)) es->Backspace();
}

}  // namespace engine
