/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * presses and drags become a fraction of a track rectangle and pass through SetNormalizedValue,
 * while navigation adds a signed step through SetValue. Both paths end in Set, which clamps,
 * stores, moves the visuals and then notifies.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/core/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SliderVisuals.hpp"

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("value", &Slider::value_);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
}

void Slider::Awake() {
    Selectable::Awake();
    // Written straight to the field, so pulling a loaded value into range raises no event.
    value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Setting the current value again applies the new bounds: 8 in 0..10 becomes 5 when the range
    // shrinks to 0..5, and listeners hear of it.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::Clamped(float v) const {
    // The range may run downwards (minimum above maximum), so the bounds are sorted before
    // clamping.
    const float lo = std::fmin(minValue_, maxValue_);
    const float hi = std::fmax(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // Compared after clamping, so pushing a slider that already sits at its end raises nothing.
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute; it counts as the start.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, n));
}

float Slider::StepSize() const {
    return wholeNumbers_ ? 1.0f : std::fabs(maxValue_ - minValue_) * 0.1f;
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    // The fill stretches from the start to the value; the handle gets a span of zero length, so
    // both of its anchors sit at the value.
    if (RectTransform* fill = fillRect.get()) SliderVisuals::SetSpan(*fill, direction, 0.0f, n);
    if (RectTransform* handle = handleRect.get()) SliderVisuals::SetSpan(*handle, direction, n, n);
}

void Slider::RefreshVisualState() {
    Selectable::RefreshVisualState();
    // Public fields such as direction can change without passing through Set; this picks them up.
    UpdateVisuals();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The handle (or fill) moves inside its parent; without either the slider's own rectangle is the track.
    const RectTransform* track = &rectTransform();
    if (RectTransform* h = handleRect.get(); h && h->parentRect())
        track = h->parentRect();
    else if (RectTransform* f = fillRect.get(); f && f->parentRect())
        track = f->parentRect();
    SetNormalizedValue(SliderVisuals::FractionAt(*track, direction, screenPoint));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsEligible()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (data.button == PointerButton::Left && IsEligible()) SetFromPointer(data.position);
}

void Slider::OnMove(const AxisEventData& data) {
    bool increases = false;
    // A move across the axis, such as Up on a horizontal slider, goes to the base class.
    if (!IsEligible() || !SliderVisuals::AlongAxis(direction, static_cast<int>(data.moveDir), increases)) {
        Selectable::OnMove(data);
        return;
    }
    // The step follows the fraction, not the number: with a range of 10 down to 0, raising the
    // fraction takes 5 to 4.
    const float sign = (maxValue_ >= minValue_) == increases ? 1.0f : -1.0f;
    SetValue(value_ + sign * StepSize());
}

}  // namespace engine
