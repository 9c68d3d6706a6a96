/*
 * Runs one row of the controls menu: it shows an action's current binding and lets the player
 * replace or reset it. StartInteractiveRebind resolves the binding and PerformInteractiveRebind
 * sets up an operation whose callbacks both end in OnFinished, which updates the display, cleans
 * up and, for a composite, moves on to the next part. m_RebindOperation holds the operation in
 * progress and is empty between rebinds. Enabled rows share the static list s_RebindActionUIs,
 * through which a single input listener refreshes the rows an action change concerns.
 */
#include "game/ui/RebindActionUI.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputActionChange.hpp"
#include "engine/input/InputBinding.hpp"
#include "engine/input/InputCodecs.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/RebindingOperation.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/RebindOverlay.hpp"

namespace game {

void RebindActionUI::Reflect(engine::TypeBuilder<RebindActionUI>& t) {
    t.Field("m_Action", &RebindActionUI::m_Action);
    t.Field("m_BindingId", &RebindActionUI::m_BindingId);
    t.Field("m_DisplayStringOptions", &RebindActionUI::m_DisplayStringOptions);
    t.Field("m_ActionLabel", &RebindActionUI::m_ActionLabel);
    t.Field("m_BindingText", &RebindActionUI::m_BindingText);
    t.Field("m_RebindOverlay", &RebindActionUI::m_RebindOverlay);
    t.Method("StartInteractiveRebind", &RebindActionUI::StartInteractiveRebind);
    t.Method("ResetToDefault", &RebindActionUI::ResetToDefault);
}

void RebindActionUI::Awake() {
    UpdateActionLabel();
    UpdateBindingDisplay();
}

void RebindActionUI::OnEnable() {
    s_RebindActionUIs.push_back(this);
    // Only the first row to be enabled adds the listener, and the last to be disabled removes it.
    // The list's address serves as the listener's key, so both calls must pass the same one.
    if (s_RebindActionUIs.size() == 1)
        engine().Module<engine::InputSystem>().AddActionChangeListener(&s_RebindActionUIs, &OnActionChange);
}

void RebindActionUI::OnDisable() {
    if (m_RebindOperation) {
        m_RebindOperation->Dispose();
        m_RebindOperation.reset();
    }
    std::erase(s_RebindActionUIs, this);
    if (s_RebindActionUIs.empty())
        engine().Module<engine::InputSystem>().RemoveActionChangeListener(&s_RebindActionUIs);
}

void RebindActionUI::OnActionChange(const engine::InputActionChange& change) {
    // Iterates over a copy, because refreshing a row invokes an event whose handlers may enable or
    // disable rows and so change the list.
    const std::vector<RebindActionUI*> listed = s_RebindActionUIs;
    for (RebindActionUI* entry : listed) {
        if (entry->m_Action && change.Concerns(*entry->m_Action)) entry->UpdateBindingDisplay();
    }
}

// An unset action or empty id fails silently, while an id the action does not know is logged. On
// failure bindingIndex is -1.
bool RebindActionUI::ResolveActionAndBinding(engine::InputAction*& action, int& bindingIndex) const {
    bindingIndex = -1;
    action = m_Action.get();
    if (!action || m_BindingId.empty()) return false;
    bindingIndex = action->FindBinding(m_BindingId);
    if (bindingIndex >= 0) return true;
    engine::Log::Error("Cannot find binding with ID '" + m_BindingId + "' on '" + action->fullName() + "'");
    return false;
}

void RebindActionUI::UpdateBindingDisplay() {
    std::string text;
    std::string device;
    std::string path;
    engine::InputAction* action = m_Action.get();
    // Looks the binding up itself instead of calling ResolveActionAndBinding, so an unknown id
    // just gives empty text with no error logged on each refresh.
    if (action && !m_BindingId.empty()) {
        const int index = action->FindBinding(m_BindingId);
        if (index >= 0) text = action->GetBindingDisplayString(index, m_DisplayStringOptions, &device, &path);
    }
    if (engine::Text* label = m_BindingText.get()) label->text = text;
    // Sent even when there is no label or the strings are empty, so listeners also learn that a
    // binding has gone blank.
    m_UpdateBindingUIEvent.Invoke(this, text, device, path);
}

void RebindActionUI::UpdateActionLabel() {
    if (engine::Text* label = m_ActionLabel.get()) label->text = m_Action ? m_Action->name() : std::string();
}

void RebindActionUI::StartInteractiveRebind() {
    // Resolve before switching the action off: a bad binding must never leave the action dead.
    engine::InputAction* action = nullptr;
    int index = -1;
    if (!ResolveActionAndBinding(action, index)) return;
    const engine::InputBinding& binding = action->binding(index);
    // A composite has no control of its own; its parts follow it directly. With the composite at
    // index 0 and parts at 1 to 4, the rebind starts at 1 and OnFinished carries on through 2, 3
    // and 4. A composite without parts does nothing.
    if (binding.isComposite) {
        const int first = index + 1;
        if (first < action->bindingCount() && action->binding(first).isPartOfComposite)
            PerformInteractiveRebind(*action, first, true);
        return;
    }
    PerformInteractiveRebind(*action, index, false);
}

void RebindActionUI::PerformInteractiveRebind(engine::InputAction& action, int bindingIndex,
                                              bool allCompositeParts) {
    action.Disable();
    if (m_RebindOperation) m_RebindOperation->Cancel();
    m_RebindOperation.reset();
    action.RemoveBindingOverride(bindingIndex);
    auto operation = action.PerformInteractiveRebinding(bindingIndex);
    // Mouse controls are left out, so a click cannot become the new binding.
    operation->WithControlsExcluding("<Mouse>").OnMatchWaitForAnother(0.2f);
    const engine::LifeRef& owner = life();
    // The callbacks capture a raw this, so they test this weak token first and do nothing once the
    // component is gone.
    const std::weak_ptr<engine::LifeToken> alive = owner;
    engine::InputAction* target = &action;
    operation->OnCancel([this, alive, target, bindingIndex, allCompositeParts](engine::RebindingOperation&) {
        if (!alive.expired()) OnFinished(*target, bindingIndex, allCompositeParts, false);
    });
    operation->OnComplete(
        [this, alive, target, bindingIndex, allCompositeParts](engine::RebindingOperation&) {
            if (!alive.expired()) OnFinished(*target, bindingIndex, allCompositeParts, true);
        });
    // Stored before Start, because OnFinished and CleanUp work on m_RebindOperation and a callback
    // may already run inside Start.
    m_RebindOperation = operation;
    if (m_BindingText) dots_ = StartCoroutine(AnimateDots(m_BindingText));
    if (engine::GameObject* overlay = m_RebindOverlay.get()) {
        overlay->SetActive(true);
        if (RebindOverlay* o = overlay->GetComponent<RebindOverlay>())
            o->rebindActionUI = handle<RebindActionUI>();
    }
    m_RebindStartEvent.Invoke(this, operation.get());
    operation->Start();
    // An operation that could not start is a cancel: the action must come back on.
    if (!operation->started() && !operation->completed() && !operation->canceled() &&
        m_RebindOperation == operation)
        OnFinished(action, bindingIndex, allCompositeParts, false);
}

// Only asks the operation to cancel; the overlay, label and action are put back by the OnCancel
// callback through OnFinished.
void RebindActionUI::CancelRebind() {
    if (m_RebindOperation) m_RebindOperation->Cancel();
}

// Shared end of both outcomes. On completion the overlay is hidden before the stop event, on a
// cancel after it, so handlers see a different overlay state in each case.
void RebindActionUI::OnFinished(engine::InputAction& action, int bindingIndex, bool allCompositeParts,
                                bool completed) {
    // Keep the operation alive while its callback runs.
    const std::shared_ptr<engine::RebindingOperation> operation = m_RebindOperation;
    if (completed) {
        ShowOverlay(false);
        m_RebindStopEvent.Invoke(this, operation.get());
    } else {
        m_RebindStopEvent.Invoke(this, operation.get());
        ShowOverlay(false);
    }
    UpdateBindingDisplay();
    // Must come before the next part starts, since it clears m_RebindOperation and would otherwise
    // dispose of the new operation.
    CleanUp(action, bindingIndex);
    // A cancel ends the whole chain; parts already rebound keep their new controls.
    if (!completed || !allCompositeParts) return;
    const int next = bindingIndex + 1;
    if (next < action.bindingCount() && action.binding(next).isPartOfComposite)
        PerformInteractiveRebind(action, next, true);
}

void RebindActionUI::CleanUp(engine::InputAction& action, int bindingIndex) {
    if (m_RebindOperation) m_RebindOperation->Dispose();
    m_RebindOperation.reset();
    action.Enable();
    // The animation is stopped before the label is written, or its next frame would cover the
    // binding text. A value of 0 means that none is running.
    if (dots_ != 0) StopCoroutine(dots_);
    dots_ = 0;
    if (engine::Text* label = m_BindingText.get()) label->text = action.GetBindingDisplayString(bindingIndex);
}

void RebindActionUI::ShowOverlay(bool shown) {
    if (engine::GameObject* overlay = m_RebindOverlay.get()) overlay->SetActive(shown);
}

void RebindActionUI::ResetToDefault() {
    engine::InputAction* action = nullptr;
    int index = -1;
    if (!ResolveActionAndBinding(action, index)) return;
    if (action->binding(index).isComposite) {
        // Clears the overrides of the parts, not of the composite entry, and stops at the first
        // binding that is not a part. With a composite at 0, parts at 1 to 4 and a plain binding
        // at 5, it clears 1 to 4.
        for (int i = index + 1; i < action->bindingCount() && action->binding(i).isPartOfComposite; ++i)
            action->RemoveBindingOverride(i);
    } else {
        action->RemoveBindingOverride(index);
    }
    UpdateBindingDisplay();
}

// Loops until CleanUp stops it. The label is fetched through its handle on every pass, so a label
// that has gone is skipped. At half a second a frame, the three frames repeat every 1.5 seconds.
engine::Routine RebindActionUI::AnimateDots(engine::Handle<engine::Text> label) {
    static constexpr const char* Frames[] = {".", "..", "..."};
    for (int i = 0;; i = (i + 1) % 3) {
        if (engine::Text* text = label.get()) text->text = Frames[i];
        co_await engine::Wait::RealSeconds(0.5f);
    }
}

}  // namespace game
