/*
 * Stores the bindings of one action map, reads their controls and passes changed values on to the
 * actions. bindings_ and states_ run in parallel, and a composite is followed directly by its
 * parts, whose readings are folded into the composite's own value. Update first stores every new
 * value and only then calls InputAction::Process, because an action compares the states of its
 * bindings. Actions have to be added before the bindings that name them, since AddBinding looks
 * the action up at once. Without a system, no control is read.
 */
#include "engine/input/InputActionMap.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/input/ControlNames.hpp"
#include "engine/input/InputActionChange.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {
namespace {

// The result is a slot in the pressed array of EvaluateComposite, which reads it back through the
// InputControl direction constants, so the order here has to agree with those.
int PartDirection(const std::string& name) {
    static constexpr const char* kParts[] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4; ++i) {
        if (ControlNames::EqualsIgnoreCase(name, kParts[i])) return i;
    }
    return -1;
}

bool IsVectorComposite(const std::string& kind) {
    return ControlNames::EqualsIgnoreCase(kind, "Dpad") || ControlNames::EqualsIgnoreCase(kind, "2DVector");
}

}  // namespace

InputActionMap::InputActionMap(std::string name, std::string id, InputActionAsset* asset)
    : name_(std::move(name)), id_(std::move(id)), asset_(asset) {}

InputActionMap::~InputActionMap() {
    if (system_) system_->Untrack(*this);
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string id,
                                       std::string expectedControlType, bool initialStateCheck) {
    actions_.push_back(std::make_unique<InputAction>(*this, std::move(name), type, std::move(id),
                                                     std::move(expectedControlType), initialStateCheck));
    return *actions_.back();
}

void InputActionMap::AddBinding(InputBinding binding) {
    const int index = static_cast<int>(bindings_.size());
    BindingState state;
    if (binding.isPartOfComposite) {
        // Walks back over earlier parts: with a composite at 3 and parts at 4 and 5, a new part at
        // 6 starts from 5 and finds 3. For the first binding of the map the result is -1.
        const int composite = TopLevelOf(index - 1);
        if (composite < 0 || !bindings_[composite].isComposite) {
            Log::Warning("Input map '" + name_ + "': composite part '" + binding.name + "' (" + binding.id +
                         ") follows no composite; it is ignored");
        } else {
            // A part that names no action takes the composite's, so it appears in the same
            // action's binding list.
            if (binding.action.empty()) binding.action = bindings_[composite].action;
            state.part = PartDirection(binding.name);
            if (state.part < 0)
                Log::Warning("Input map '" + name_ + "': unknown composite part '" + binding.name + "' (" +
                             binding.id + ")");
        }
    } else if (binding.isComposite && !IsVectorComposite(binding.path)) {
        Log::Warning("Input map '" + name_ + "': unknown composite '" + binding.path + "' (" + binding.id +
                     ")");
    }
    for (size_t a = 0; a < actions_.size(); ++a) {
        if (actions_[a]->name() == binding.action) state.action = static_cast<int>(a);
    }
    if (state.action < 0) {
        Log::Warning("Input map '" + name_ + "': binding " + binding.id + " names no action of the map ('" +
                     binding.action + "')");
    } else {
        actions_[state.action]->bindings_.push_back(index);
    }
    bindings_.push_back(std::move(binding));
    states_.push_back(std::move(state));
    Resolve(index);
}

InputAction* InputActionMap::FindAction(const std::string& nameOrId) const {
    for (const auto& a : actions_) {
        if (ControlNames::EqualsIgnoreCase(a->name(), nameOrId) || (!a->id().empty() && a->id() == nameOrId))
            return a.get();
    }
    return nullptr;
}

int InputActionMap::FindBinding(const std::string& id) const {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

void InputActionMap::Enable() {
    for (const auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (const auto& a : actions_) a->Disable();
}

bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->enabled(); });
}

void InputActionMap::Resolve(int index) {
    BindingState& state = states_[index];
    const InputBinding& b = bindings_[index];
    state.controls.clear();
    // The path of a composite holds its kind, such as "Dpad", not a control, so there is nothing
    // to resolve.
    if (b.isComposite) return;
    if (auto controls = InputControl::Resolve(b.effectivePath())) {
        state.controls = std::move(*controls);
    } else {
        Log::Warning("Input map '" + name_ + "': control path '" + b.effectivePath() + "' of binding " +
                     b.id + " does not resolve; the binding reads nothing");
    }
}

int InputActionMap::TopLevelOf(int index) const {
    while (index >= 0 && bindings_[index].isPartOfComposite) --index;
    return index;
}

// The strongest control wins and the first keeps a tie. Starting at -1 lets a control reading zero
// win as well, so path and device are still reported on release; with no controls the out
// parameters keep the caller's values. system_ is used unchecked, so callers test it first.
InputValue InputActionMap::Evaluate(int index, std::string* controlPath, int* deviceId) const {
    if (bindings_[index].isComposite) return EvaluateComposite(index, controlPath, deviceId);
    InputValue best;
    float bestMagnitude = -1.0f;
    for (const InputControl& c : states_[index].controls) {
        const InputControl::Reading r = c.Read(system_->devices());
        if (r.value.magnitude() > bestMagnitude) {
            bestMagnitude = r.value.magnitude();
            best = r.value;
            *controlPath = c.path();
            *deviceId = r.deviceId;
        }
    }
    return best;
}

// A 2D vector from its direction parts, each pressed when one of its controls passes the press point;
// the result has length 1 (diagonals included) or 0.
InputValue InputActionMap::EvaluateComposite(int index, std::string* controlPath, int* deviceId) const {
    if (!IsVectorComposite(bindings_[index].path)) return {};
    bool pressed[4] = {false, false, false, false};
    float bestMagnitude = -1.0f;
    for (int j = index + 1; j < static_cast<int>(bindings_.size()) && bindings_[j].isPartOfComposite; ++j) {
        const int part = states_[j].part;
        if (part < 0) continue;
        for (const InputControl& c : states_[j].controls) {
            const InputControl::Reading r = c.Read(system_->devices());
            const float m = r.value.magnitude();
            // One control past the press point is enough for its direction, while path and device
            // come from the strongest control of all parts.
            if (m >= kPressPoint) pressed[part] = true;
            if (m > bestMagnitude) {
                bestMagnitude = m;
                *controlPath = c.path();
                *deviceId = r.deviceId;
            }
        }
    }
    const auto f = [](bool b) { return b ? 1.0f : 0.0f; };
    // Opposite directions cancel out: up with down gives 0, while up with right gives (1, 1),
    // which normalizes to about (0.71, 0.71).
    const Vector2 v(f(pressed[InputControl::Right]) - f(pressed[InputControl::Left]),
                    f(pressed[InputControl::Up]) - f(pressed[InputControl::Down]));
    return InputValue::FromVector2(v.normalized());
}

// Stores the present readings without calling Process, so taking over held controls raises no
// events by itself.
void InputActionMap::Sync(const InputAction& action) {
    if (!system_) return;
    for (int index : action.bindings_) {
        if (bindings_[index].isPartOfComposite) continue;
        BindingState& s = states_[index];
        s.value = Evaluate(index, &s.controlPath, &s.deviceId);
    }
}

void InputActionMap::Update() {
    if (!system_) return;
    std::vector<int> changed;
    for (int i = 0; i < static_cast<int>(bindings_.size()); ++i) {
        BindingState& s = states_[i];
        // States of disabled actions are left to go stale; Enable refreshes them through Sync.
        if (bindings_[i].isPartOfComposite || s.action < 0 || !actions_[s.action]->enabled()) continue;
        // Evaluated into copies so that path and device change only together with the value.
        std::string path = s.controlPath;
        int device = s.deviceId;
        const InputValue v = Evaluate(i, &path, &device);
        if (v == s.value) continue;
        s.value = v;
        s.controlPath = path;
        s.deviceId = device;
        changed.push_back(i);
    }
    // Each action once, in the order of its first changed binding.
    std::vector<int> done;
    for (int i : changed) {
        const int a = states_[i].action;
        if (std::find(done.begin(), done.end(), a) != done.end()) continue;
        done.push_back(a);
        // With changes in bindings 0, 3 and 5 that belong to actions 1, 2 and 1, action 1 gets {0,
        // 5} first and action 2 then gets {3}.
        std::vector<int> mine;
        std::copy_if(changed.begin(), changed.end(), std::back_inserter(mine),
                     [&](int j) { return states_[j].action == a; });
        // A handler of an earlier action may have disabled this one since the scan; Process checks
        // that itself.
        actions_[a]->Process(mine);
    }
}

void InputActionMap::Refresh(int index) {
    if (!system_) return;
    // For a part this is its composite, whose value is made from all the parts together.
    const int top = TopLevelOf(index);
    if (top < 0) return;
    BindingState& s = states_[top];
    std::string path = s.controlPath;
    int device = s.deviceId;
    const InputValue v = Evaluate(top, &path, &device);
    if (v == s.value) return;
    s.value = v;
    s.controlPath = path;
    s.deviceId = device;
    // The state is updated even for a disabled action; only the processing is held back. For an
    // enabled one, a new path can start or cancel the action at once.
    if (s.action >= 0 && actions_[s.action]->enabled()) actions_[s.action]->Process({top});
}

bool InputActionMap::ApplyBindingOverride(int index, const std::string& path, const std::string& interactions,
                                          const std::string& processors, bool notify) {
    if (index < 0 || index >= static_cast<int>(bindings_.size())) {
        Log::Error("Input map '" + name_ + "': no binding at index " + std::to_string(index));
        return false;
    }
    InputBinding& b = bindings_[index];
    if (b.isComposite) {
        Log::Error("Input map '" + name_ + "': composite binding " + b.id +
                   " takes overrides on its parts only");
        return false;
    }
    // Checked before anything is written, so a refused path leaves the earlier override in force.
    if (!InputControl::Resolve(path)) {
        Log::Error("Input map '" + name_ + "': override path '" + path + "' for binding " + b.id +
                   " does not resolve");
        return false;
    }
    b.overridePath = path;
    b.overrideInteractions = interactions;
    b.overrideProcessors = processors;
    // Resolve must run before Refresh, which reads the new controls, and listeners are told last
    // so that they see the finished state.
    Resolve(index);
    Refresh(index);
    if (notify && states_[index].action >= 0) Notify(actions_[states_[index].action].get());
    return true;
}

bool InputActionMap::RemoveBindingOverride(int index, bool notify) {
    if (index < 0 || index >= static_cast<int>(bindings_.size())) return false;
    InputBinding& b = bindings_[index];
    // Read before the fields are cleared; it decides on the refresh and the result, but the notice
    // does not depend on it.
    const bool had = b.hasOverride();
    b.overridePath.reset();
    b.overrideInteractions.clear();
    b.overrideProcessors.clear();
    if (had) {
        Resolve(index);
        Refresh(index);
    }
    if (notify && states_[index].action >= 0) Notify(actions_[states_[index].action].get());
    return had;
}

void InputActionMap::RemoveAllBindingOverrides(bool notify) {
    for (int i = 0; i < static_cast<int>(bindings_.size()); ++i) RemoveBindingOverride(i, false);
    if (notify && system_) system_->NotifyBoundControlsChanged({nullptr, this, nullptr});
}

void InputActionMap::Notify(InputAction* action) {
    if (system_) system_->NotifyBoundControlsChanged({action, nullptr, nullptr});
}

}  // namespace engine
