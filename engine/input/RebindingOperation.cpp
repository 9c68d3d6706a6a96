/*
 * Listens to raw input until the player actuates an acceptable control, then writes its path as a
 * binding override. Start registers the operation with the input system, which feeds it through
 * OnRawInput and Tick; the strongest match so far is kept as the candidate. Complete runs straight
 * from OnRawInput when there is no wait, otherwise from Tick once the wait is over. Each way of
 * ending goes through Stop, which unregisters it.
 */
#include "engine/input/RebindingOperation.hpp"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include "engine/core/Log.hpp"
#include "engine/input/ControlNames.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputControl.hpp"
#include "engine/input/InputDevices.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {
namespace {

bool IsCancelInput(const RawInput& in) {
    // Only a press cancels, so letting go of an Escape key held since before Start has no effect.
    return in.down && ((in.kind == RawInput::Kind::Key && in.code == SDL_SCANCODE_ESCAPE) ||
                       (in.kind == RawInput::Kind::PadButton && in.code == SDL_CONTROLLER_BUTTON_START));
}

bool IsVectorSource(const InputControl& c) {
    using S = InputControl::Source;
    return c.source() == S::PadStick || c.source() == S::PadDpad || c.source() == S::JoyStick;
}

}  // namespace

RebindingOperation::RebindingOperation(InputAction& action, int bindingIndex)
    : action_(action), bindingIndex_(bindingIndex) {}

RebindingOperation::~RebindingOperation() {
    Stop();
}

RebindingOperation& RebindingOperation::WithControlsExcluding(std::string pathPattern) {
    excluded_.push_back(std::move(pathPattern));
    return *this;
}

RebindingOperation& RebindingOperation::OnMatchWaitForAnother(float seconds) {
    wait_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

RebindingOperation& RebindingOperation::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

RebindingOperation& RebindingOperation::OnCancel(Callback callback) {
    onCancel_ = std::move(callback);
    return *this;
}

void RebindingOperation::Start() {
    InputSystem* system = action_.map().system();
    // An expired weak pointer means no shared_ptr owns this object, and shared_from_this below
    // would throw.
    if (!system || weak_from_this().expired()) {
        Log::Error("Rebind of " + action_.fullName() +
                   " cannot start: its actions are not connected to input");
        return;
    }
    if (bindingIndex_ < 0 || bindingIndex_ >= action_.bindingCount() ||
        action_.binding(bindingIndex_).isComposite) {
        Log::Error("Rebind of " + action_.fullName() + ": binding " + std::to_string(bindingIndex_) +
                   " cannot be rebound");
        return;
    }
    // Drops the registration of an earlier Start, so a restart is not registered twice.
    Stop();
    completed_ = canceled_ = false;
    candidate_.clear();
    candidateMagnitude_ = 0.0f;
    running_ = true;
    system_ = system;
    system_->AddRebind(shared_from_this());
}

void RebindingOperation::Stop() {
    running_ = false;
    if (system_) system_->RemoveRebind(this);
    system_ = nullptr;
}

void RebindingOperation::Dispose() {
    Stop();
}

void RebindingOperation::Cancel() {
    if (!running_) return;
    // Stopping before the callback lets the callback call Start again without its new run being
    // stopped afterwards.
    Stop();
    canceled_ = true;
    if (onCancel_) onCancel_(*this);
}

void RebindingOperation::Complete() {
    Stop();
    completed_ = true;
    // Applied before onComplete_, so the callback already sees the new binding.
    action_.ApplyBindingOverride(bindingIndex_, candidate_);
    if (onComplete_) onComplete_(*this);
}

bool RebindingOperation::Excluded(const std::string& path) const {
    for (const std::string& pattern : excluded_) {
        if (path.size() < pattern.size() ||
            !ControlNames::EqualsIgnoreCase(path.substr(0, pattern.size()), pattern))
            continue;
        // A prefix has to end at a path boundary: "<Gamepad>/dpad" excludes "<Gamepad>/dpad/up"
        // but would not exclude "<Gamepad>/dpadExtra".
        if (path.size() == pattern.size() || pattern.back() == '>' || path[pattern.size()] == '/')
            return true;
    }
    return false;
}

bool RebindingOperation::Accepts(const InputControl& control) const {
    // A composite part takes a button whatever the action's own type, since the part supplies just
    // one piece of the composite value.
    const bool wantsButton = action_.binding(bindingIndex_).isPartOfComposite ||
                             action_.type() == InputActionType::Button ||
                             ControlNames::EqualsIgnoreCase(action_.expectedControlType(), "Button");
    if (wantsButton) return control.IsButton();
    if (ControlNames::EqualsIgnoreCase(action_.expectedControlType(), "Vector2"))
        return IsVectorSource(control);
    return control.IsButton() || IsVectorSource(control);
}

void RebindingOperation::OnRawInput(const RawInput& input, const InputDevices& devices, double realTime) {
    if (!running_) return;
    if (IsCancelInput(input)) {
        Cancel();
        return;
    }
    for (const InputControl& control : InputControl::ControlsMovedBy(input)) {
        if (Excluded(control.path()) || !Accepts(control)) continue;
        const float m = control.Read(devices).value.magnitude();
        // Only a strictly stronger control replaces the candidate, and doing so restarts the wait.
        // If 0.7 is followed by 0.9, both past the press point, the second wins; another 0.9
        // changes nothing.
        if (m < kPressPoint || m <= candidateMagnitude_) continue;
        candidate_ = control.path();
        candidateMagnitude_ = m;
        matchTime_ = realTime;
    }
    // Checked after the loop, so when one event moves several controls the strongest is taken even
    // without a wait.
    if (!candidate_.empty() && wait_ <= 0.0f) Complete();
}

void RebindingOperation::Tick(double realTime) {
    // The small slack lets a tick at exactly the end of the wait count when floating-point
    // subtraction comes out slightly short.
    if (running_ && !candidate_.empty() && realTime - matchTime_ >= static_cast<double>(wait_) - 1e-9)
        Complete();
}

}  // namespace engine
