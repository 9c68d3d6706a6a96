/*
 * Turns a left click or a submit into onClick, both through one eligibility check; other pointer
 * buttons are ignored.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick);
}

void Button::Press() {
    if (!IsEligible()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Left) Press();
}

void Button::OnSubmit() {
    Press();
}

}  // namespace engine
