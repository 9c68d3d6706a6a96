#include "game/player/Pimbo.hpp"

#include "engine/core/Log.hpp"

namespace game {

namespace {

const char* const kPimbomoveActions[] = {"Move",   "Run",  "Shoot", "Jump",
                                         "Crouch", "Spin", "Use",   "ExtraAction"};
const char* const kUIActions[] = {"Navigate",
                                  "Submit",
                                  "Cancel",
                                  "Point",
                                  "Click",
                                  "ScrollWheel",
                                  "MiddleClick",
                                  "RightClick",
                                  "TrackedDevicePosition",
                                  "TrackedDeviceOrientation"};

engine::InputAction* Require(engine::InputActionMap& map, const char* action, bool& ok) {
    engine::InputAction* found = map.FindAction(action);
    if (!found) {
        engine::Log::Error(std::string("Input actions: map '") + map.name() + "' has no action '" + action +
                           "'");
        ok = false;
    }
    return found;
}

// The same handler object on all three notifications of an action.
template <class Interface, class Handler>
void Subscribe(engine::InputAction& action, Interface* owner, Handler handler) {
    auto call = [owner, handler](const engine::CallbackContext& c) { (owner->*handler)(c); };
    action.started.Add(owner, call);
    action.performed.Add(owner, call);
    action.canceled.Add(owner, call);
}

void Unsubscribe(engine::InputAction& action, const void* owner) {
    action.started.Remove(owner);
    action.performed.Remove(owner);
    action.canceled.Remove(owner);
}

}  // namespace

std::unique_ptr<Pimbo> Pimbo::Wrap(std::shared_ptr<engine::InputActionAsset> asset) {
    if (!asset) {
        engine::Log::Error("Input actions: no action set to wrap");
        return nullptr;
    }
    auto p = std::make_unique<Pimbo>(Made{}, std::move(asset));
    p->pimbomove_ = p->asset_->FindActionMap(PimbomoveMap);
    p->uiMap_ = p->asset_->FindActionMap(UIMap);
    if (!p->pimbomove_ || !p->uiMap_) {
        engine::Log::Error(std::string("Input actions: the set needs the maps '") + PimbomoveMap + "' and '" +
                           UIMap + "'");
        return nullptr;
    }
    bool ok = true;
    engine::InputAction** slots[] = {&p->move_,   &p->run_,  &p->shoot_, &p->jump_,
                                     &p->crouch_, &p->spin_, &p->use_,   &p->extraAction_};
    for (size_t i = 0; i < std::size(kPimbomoveActions); ++i)
        *slots[i] = Require(*p->pimbomove_, kPimbomoveActions[i], ok);
    for (const char* name : kUIActions) p->ui_.push_back(Require(*p->uiMap_, name, ok));
    if (!ok) return nullptr;
    return p;
}

bool Pimbo::Contains(const engine::InputAction& action) const {
    for (const engine::InputAction* a : actions()) {
        if (a == &action) return true;
    }
    return false;
}

std::vector<engine::InputAction*> Pimbo::actions() const {
    std::vector<engine::InputAction*> out;
    for (const auto& map : asset_->maps()) {
        for (const auto& action : map->actions()) out.push_back(action.get());
    }
    return out;
}

engine::InputAction* Pimbo::FindAction(const std::string& nameOrId, bool failIfNotFound) const {
    engine::InputAction* action = asset_->FindAction(nameOrId);
    if (!action && failIfNotFound) engine::Log::Error("Input actions: no action '" + nameOrId + "'");
    return action;
}

const engine::InputControlScheme& Pimbo::Scheme(int& index, const char* name) const {
    static const engine::InputControlScheme none;
    if (index == -1) index = asset_->FindControlSchemeIndex(name);
    if (index < 0 || index >= static_cast<int>(controlSchemes().size())) {
        engine::Log::Error(std::string("Input actions: no control scheme '") + name + "'");
        return none;
    }
    return controlSchemes()[static_cast<size_t>(index)];
}

const engine::InputControlScheme& Pimbo::KeyboardMouseScheme() const {
    return Scheme(keyboardMouseSchemeIndex_, KeyboardMouseSchemeName);
}
const engine::InputControlScheme& Pimbo::GamepadScheme() const {
    return Scheme(gamepadSchemeIndex_, GamepadSchemeName);
}
const engine::InputControlScheme& Pimbo::TouchScheme() const {
    return Scheme(touchSchemeIndex_, TouchSchemeName);
}
const engine::InputControlScheme& Pimbo::JoystickScheme() const {
    return Scheme(joystickSchemeIndex_, JoystickSchemeName);
}
const engine::InputControlScheme& Pimbo::XRScheme() const {
    return Scheme(xrSchemeIndex_, XRSchemeName);
}

void Pimbo::PimbomoveActions::SetCallbacks(IPimbomoveActions* instance) const {
    Pimbo& w = *wrapper_;
    engine::InputAction* actions[] = {w.move_,   w.run_,  w.shoot_, w.jump_,
                                      w.crouch_, w.spin_, w.use_,   w.extraAction_};
    if (w.pimbomoveCallbacks_) {
        for (engine::InputAction* a : actions) Unsubscribe(*a, w.pimbomoveCallbacks_);
    }
    w.pimbomoveCallbacks_ = instance;
    if (!instance) return;
    using I = IPimbomoveActions;
    Subscribe(*w.move_, instance, &I::OnMove);
    Subscribe(*w.run_, instance, &I::OnRun);
    Subscribe(*w.shoot_, instance, &I::OnShoot);
    Subscribe(*w.jump_, instance, &I::OnJump);
    Subscribe(*w.crouch_, instance, &I::OnCrouch);
    Subscribe(*w.spin_, instance, &I::OnSpin);
    Subscribe(*w.use_, instance, &I::OnUse);
    Subscribe(*w.extraAction_, instance, &I::OnExtraAction);
}

void Pimbo::UIActions::SetCallbacks(IUIActions* instance) const {
    Pimbo& w = *wrapper_;
    if (w.uiCallbacks_) {
        for (engine::InputAction* a : w.ui_) Unsubscribe(*a, w.uiCallbacks_);
    }
    w.uiCallbacks_ = instance;
    if (!instance) return;
    using I = IUIActions;
    void (I::*handlers[])(const engine::CallbackContext&) = {&I::OnNavigate,
                                                             &I::OnSubmit,
                                                             &I::OnCancel,
                                                             &I::OnPoint,
                                                             &I::OnClick,
                                                             &I::OnScrollWheel,
                                                             &I::OnMiddleClick,
                                                             &I::OnRightClick,
                                                             &I::OnTrackedDevicePosition,
                                                             &I::OnTrackedDeviceOrientation};
    for (size_t i = 0; i < w.ui_.size(); ++i) Subscribe(*w.ui_[i], instance, handlers[i]);
}

}  // namespace game
