#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/RawInput.hpp"

namespace engine {

class InputAction;
class InputControl;
class InputDevices;
class InputSystem;

// Waits for the player to press a control and makes it the override of one binding. Button-type controls
// are taken for button actions and composite parts, sticks and d-pads for 2D value bindings; excluded
// paths, key repeats and touches never count. After the first control passes its press point it waits
// (real time) for a more actuated one, then completes. Escape and the gamepad's Start button cancel.
class RebindingOperation : public std::enable_shared_from_this<RebindingOperation> {
  public:
    using Callback = std::function<void(RebindingOperation&)>;

    RebindingOperation(InputAction& action, int bindingIndex);
    ~RebindingOperation();
    RebindingOperation(const RebindingOperation&) = delete;
    RebindingOperation& operator=(const RebindingOperation&) = delete;

    // "<Mouse>" excludes every mouse control; a full path excludes that control and its children.
    RebindingOperation& WithControlsExcluding(std::string pathPattern);
    RebindingOperation& OnMatchWaitForAnother(float seconds);
    RebindingOperation& OnComplete(Callback callback);
    RebindingOperation& OnCancel(Callback callback);

    // Needs the action to be in a map the input system tracks; logs and does nothing otherwise.
    void Start();
    void Cancel();
    // Stops listening without calling anything.
    void Dispose();

    bool started() const { return running_; }
    bool completed() const { return completed_; }
    bool canceled() const { return canceled_; }
    InputAction& action() const { return action_; }
    int bindingIndex() const { return bindingIndex_; }
    // The control chosen so far ("<Keyboard>/x"); empty before a match.
    const std::string& selectedControlPath() const { return candidate_; }

    // --- driven by the input system ---
    void OnRawInput(const RawInput& input, const InputDevices& devices, double realTime);
    void Tick(double realTime);

  private:
    bool Excluded(const std::string& path) const;
    bool Accepts(const InputControl& control) const;
    void Complete();
    void Stop();

    InputAction& action_;
    int bindingIndex_;
    std::vector<std::string> excluded_;
    float wait_ = 0.0f;
    Callback onComplete_;
    Callback onCancel_;
    InputSystem* system_ = nullptr;
    bool running_ = false;
    bool completed_ = false;
    bool canceled_ = false;
    std::string candidate_;
    float candidateMagnitude_ = 0.0f;
    double matchTime_ = 0.0;
};

}  // namespace engine
