/*
 * Runs the state machine that turns the binding values held by the map into started, performed and
 * canceled events. The map calls Process with the bindings that changed; pass-through actions
 * report each of them, while the other types first choose one driving binding and then compare
 * with the earlier state. Press, release and perform times are stored as the system's update
 * count, which the ThisFrame queries compare with the current one. Handlers run in the middle of
 * this work and may disable the action, so work that follows a Raise first checks its result.
 */
#include "engine/input/InputAction.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/CallbackContext.hpp"
#include "engine/input/ControlNames.hpp"
#include "engine/input/ControlPath.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/RebindingOperation.hpp"

namespace engine {

InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type, std::string id,
                         std::string expectedControlType, bool initialStateCheck)
    : map_(map),
      name_(std::move(name)),
      type_(type),
      id_(std::move(id)),
      expectedControlType_(std::move(expectedControlType)),
      initialStateCheck_(initialStateCheck) {}

std::string InputAction::fullName() const {
    return map_.name() + "/" + name_;
}

uint64_t InputAction::CurrentUpdate() const {
    // 0 stands both for "no system" and for an unset stamp, which is why the queries below test
    // for 0 first; otherwise an action never pressed would match without a system.
    return map_.system() ? map_.system()->updateCount() : 0;
}

bool InputAction::WasPressedThisFrame() const {
    return pressedAt_ != 0 && pressedAt_ == CurrentUpdate();
}
bool InputAction::WasReleasedThisFrame() const {
    return releasedAt_ != 0 && releasedAt_ == CurrentUpdate();
}
bool InputAction::WasPerformedThisFrame() const {
    return performedAt_ != 0 && performedAt_ == CurrentUpdate();
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    pressed_ = false;
    value_ = value_.Zeroed();
    // Sync records what the controls read now, so the map's next Update finds no change in a
    // control that is already held and stays silent about it until it moves.
    map_.Sync(*this);
    if (!initialStateCheck_) return;
    // Controls already held count as a new actuation.
    std::vector<int> actuated;
    for (int index : bindings_) {
        if (!map_.bindings()[index].isPartOfComposite && !map_.state(index).value.IsZero())
            actuated.push_back(index);
    }
    if (!actuated.empty()) Process(actuated);
}

void InputAction::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    const bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    pressed_ = false;
    value_ = value_.Zeroed();
    phase_ = InputActionPhase::Disabled;
    if (inProgress) {
        // value_ is already zeroed here, so the cancel reports a zero value along with the last
        // device.
        const CallbackContext ctx(this, InputActionPhase::Canceled, value_, {}, deviceId_,
                                  map_.system() ? map_.system()->now() : 0.0);
        phase_ = InputActionPhase::Canceled;
        canceled.Raise(ctx);
        // A canceled handler may have enabled the action again; the phase set by that Enable is
        // then kept.
        if (!enabled_) phase_ = InputActionPhase::Disabled;
    }
}

const InputBinding& InputAction::binding(int index) const {
    return map_.bindings().at(bindings_.at(index));
}

int InputAction::FindBinding(const std::string& id) const {
    for (int i = 0; i < bindingCount(); ++i) {
        if (binding(i).id == id) return i;
    }
    return -1;
}

bool InputAction::ApplyBindingOverride(int index, const std::string& path) {
    if (index < 0 || index >= bindingCount()) {
        Log::Error("Action " + fullName() + " has no binding " + std::to_string(index));
        return false;
    }
    return map_.ApplyBindingOverride(bindings_[index], path);
}

bool InputAction::RemoveBindingOverride(int index) {
    if (index < 0 || index >= bindingCount()) return false;
    return map_.RemoveBindingOverride(bindings_[index]);
}

void InputAction::RemoveAllBindingOverrides() {
    // Each removal is silent, so listeners get one notification for the action instead of one per
    // binding.
    for (int index : bindings_) map_.RemoveBindingOverride(index, false);
    map_.Notify(this);
}

std::string InputAction::GetBindingDisplayString(int index, int options, std::string* deviceLayoutName,
                                                 std::string* controlPath) const {
    if (deviceLayoutName) deviceLayoutName->clear();
    if (controlPath) controlPath->clear();
    if (index < 0 || index >= bindingCount()) return {};
    const InputBinding& b = binding(index);
    if (b.isComposite) {
        std::string text;
        // Parts sit directly behind their composite, so the first binding that is not a part ends
        // it. The out parameters are not passed on and stay empty for a composite.
        for (int i = index + 1; i < bindingCount() && binding(i).isPartOfComposite; ++i) {
            if (!text.empty()) text += "/";
            text += GetBindingDisplayString(i, options);
        }
        return text;
    }
    const std::string& path =
        (options & DisplayStringOptions::IgnoreBindingOverrides) ? b.path : b.effectivePath();
    const auto parsed = ControlPath::Parse(path);
    if (!parsed) return path;
    if (deviceLayoutName) *deviceLayoutName = parsed->layout == "*" ? "" : parsed->layout;
    if (controlPath) *controlPath = parsed->control();
    if (const std::string usage = parsed->usage(); !usage.empty()) return usage;
    const auto kind = KindFromLayout(parsed->layout);
    const bool shortNames = !(options & DisplayStringOptions::DontUseShortDisplayNames);
    std::string text =
        kind ? ControlNames::DisplayName(*kind, parsed->control(), shortNames) : parsed->control();
    if ((options & DisplayStringOptions::DontOmitDevice) && kind)
        text += std::string(" [") + LayoutName(*kind) + "]";
    return text;
}

std::shared_ptr<RebindingOperation> InputAction::PerformInteractiveRebinding(int index) {
    return std::make_shared<RebindingOperation>(*this, index);
}

// --- processing ---

bool InputAction::Raise(const InputActionEvent& event, InputActionPhase phase) {
    phase_ = phase;
    const CallbackContext ctx(this, phase, value_, controlPath_, deviceId_,
                              map_.system() ? map_.system()->now() : 0.0);
    event.Raise(ctx);
    // A handler may have switched the action off (its cancel has then been sent).
    return enabled_ && phase_ == phase;
}

void InputAction::UpdatePressed(float magnitude) {
    // The present state picks the threshold: a released action looks only at kPressPoint, a
    // pressed one only at kReleasePoint.
    if (!pressed_ && magnitude >= kPressPoint) {
        pressed_ = true;
        pressedAt_ = CurrentUpdate();
    } else if (pressed_ && magnitude < kReleasePoint) {
        pressed_ = false;
        releasedAt_ = CurrentUpdate();
    }
}

// The most actuated top-level binding; on a tie the one driving now stays, else the first with a value.
int InputAction::BestBinding() const {
    int best = -1;
    float bestMagnitude = -1.0f;
    for (int index : bindings_) {
        if (map_.bindings()[index].isPartOfComposite) continue;
        const InputValue& v = map_.state(index).value;
        // A binding without a value scores -0.5: above the starting -1, so it can still be chosen,
        // but below a real value of zero.
        const float m = v.type() == InputValue::Type::None ? -0.5f : v.magnitude();
        // If bindings 2 and 4 both read 1.0 while 4 drives, 2 is taken first and 4 then replaces
        // it; while 2 drives, 4 fails both tests.
        if (m > bestMagnitude || (m == bestMagnitude && index == activeBinding_)) {
            best = index;
            bestMagnitude = m;
        }
    }
    return best;
}

void InputAction::TakeBinding(int mapIndex) {
    activeBinding_ = mapIndex;
    const BindingState& s = map_.state(mapIndex);
    value_ = s.value;
    controlPath_ = s.controlPath;
    deviceId_ = s.deviceId;
}

void InputAction::Process(const std::vector<int>& changed) {
    if (!enabled_) return;
    if (type_ == InputActionType::PassThrough) {
        ProcessPassThrough(changed);
        return;
    }
    // The changed list is not used from here on: all top-level bindings compete, so letting go of
    // one button while another is fully held does not release the action.
    const int best = BestBinding();
    if (best < 0) return;
    // Copied before TakeBinding overwrites value_; ProcessValue needs it to stay quiet when only a
    // weaker binding moved.
    const InputValue previous = value_;
    TakeBinding(best);
    if (type_ == InputActionType::Button) {
        ProcessButton(previous);
    } else {
        ProcessValue(previous);
    }
}

void InputAction::ProcessPassThrough(const std::vector<int>& changed) {
    for (int index : changed) {
        if (!enabled_) return;
        TakeBinding(index);
        UpdatePressed(value_.magnitude());
        performedAt_ = CurrentUpdate();
        if (!Raise(performed, InputActionPhase::Performed)) return;
        // Back at zero the action no longer counts as in progress, so a later Disable sends no
        // cancel.
        if (value_.IsZero()) phase_ = InputActionPhase::Waiting;
    }
}

void InputAction::ProcessButton(const InputValue& /*previous*/) {
    const bool wasPressed = pressed_;
    UpdatePressed(value_.magnitude());
    if (!wasPressed && pressed_) {
        // A started handler that disables the action ends it here, since its cancel has already
        // gone out and performed must not follow.
        if (!Raise(started, InputActionPhase::Started)) return;
        performedAt_ = CurrentUpdate();
        Raise(performed, InputActionPhase::Performed);
    } else if (wasPressed && !pressed_) {
        // Waiting is set only if the phase is untouched; otherwise it would hide the Disabled left
        // by a handler.
        if (Raise(canceled, InputActionPhase::Canceled)) phase_ = InputActionPhase::Waiting;
    }
}

void InputAction::ProcessValue(const InputValue& previous) {
    UpdatePressed(value_.magnitude());
    // Progress follows IsZero, not the press point, so the action can be performing while
    // IsPressed is still false.
    const bool actuated = !value_.IsZero();
    const bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    if (!inProgress && actuated) {
        if (!Raise(started, InputActionPhase::Started)) return;
        performedAt_ = CurrentUpdate();
        Raise(performed, InputActionPhase::Performed);
    } else if (inProgress && actuated && !(value_ == previous)) {
        performedAt_ = CurrentUpdate();
        Raise(performed, InputActionPhase::Performed);
    } else if (inProgress && !actuated) {
        if (Raise(canceled, InputActionPhase::Canceled)) phase_ = InputActionPhase::Waiting;
    }
}

}  // namespace engine
