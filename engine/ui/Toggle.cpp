/*
 * Keeps an on/off state that clicks and Submit flip through one eligibility check, while SetIsOn
 * called from code skips that check.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"

namespace engine {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    // Stored before notifying, so a listener that reads isOn sees the new state.
    isOn_ = value;
    onValueChanged.Invoke(isOn_);
}

void Toggle::RefreshVisualState() {
    Selectable::RefreshVisualState();
    // The graphic is hidden by transparency and stays enabled.
    if (Graphic* g = graphic.get()) g->SetAlphaMultiplier(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Flip() {
    if (IsEligible()) SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Left) Flip();
}

void Toggle::OnSubmit() {
    Flip();
}

}  // namespace engine
