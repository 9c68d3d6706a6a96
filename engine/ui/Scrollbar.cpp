/*
 * Keeps a scroll bar's value and size and places its handle to match. Pointer input, navigation
 * and SetValue all end in Set, which snaps the value, moves the handle and raises the event only
 * on a real change. SetSize changes the handle's extent and raises nothing.
 */
#include "engine/ui/Scrollbar.hpp"

#include <cmath>

#include "engine/core/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SliderVisuals.hpp"

namespace engine {

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
    t.Field("handleRect", &Scrollbar::handleRect);
    t.Field("direction", &Scrollbar::direction);
    t.Field("numberOfSteps", &Scrollbar::numberOfSteps);
    t.Field("value", &Scrollbar::value_);
    t.Field("size", &Scrollbar::size_);
    t.Field("onValueChanged", &Scrollbar::onValueChanged);
    t.Method("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::Awake() {
    Selectable::Awake();
    // The reflected "value" and "size" fields are bound to the members directly and bypass Set and
    // SetSize, so they are brought into range here without an event.
    value_ = Snapped(value_);
    size_ = Mathf::Clamp01(size_);
    UpdateVisuals();
}

float Scrollbar::Snapped(float v) const {
    v = Mathf::Clamp01(v);
    if (numberOfSteps > 1) {
        // Five steps make four intervals: 0.3 * 4 = 1.2 rounds to 1, giving 0.25. A count of 0 or
        // 1 leaves the value continuous.
        const float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    v = Snapped(v);
    // Compared after snapping, so dragging within one step raises no event.
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    // Scaling by the free part keeps the handle on the track: size 0.2 gives 0.4..0.6 at value 0.5
    // and 0.8..1 at value 1.
    const float from = value_ * (1.0f - size_);
    SliderVisuals::SetSpan(*handle, direction, from, from + size_);
}

void Scrollbar::RefreshVisualState() {
    Selectable::RefreshVisualState();
    UpdateVisuals();
}

void Scrollbar::SetFromPointer(Vector2 screenPoint) {
    RectTransform* handle = handleRect.get();
    const RectTransform* track = handle && handle->parentRect() ? handle->parentRect() : &rectTransform();
    // The pointer holds the handle's middle; the handle travels over the track less its own size.
    const float f = SliderVisuals::FractionAt(*track, direction, screenPoint);
    const float travel = 1.0f - size_;
    // Inverse of UpdateVisuals: a pointer at 0.5 with size 0.2 gives (0.5 - 0.1) / 0.8 = 0.5.
    // Results past the ends are clamped in Snapped, and a handle filling the track has no travel
    // to divide by.
    SetValue(travel <= 0.0f ? 0.0f : (f - size_ * 0.5f) / travel);
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsEligible()) SetFromPointer(data.position);
}

// Nothing to record, since OnDrag works from the pointer's absolute position.
void Scrollbar::OnBeginDrag(const PointerEventData&) {}

void Scrollbar::OnDrag(const PointerEventData& data) {
    if (data.button == PointerButton::Left && IsEligible()) SetFromPointer(data.position);
}

void Scrollbar::OnMove(const AxisEventData& data) {
    bool increases = false;
    // A move across the bar's axis goes on to the neighbour search in the base class. A move along
    // it stays here even at the end of the track, where clamping leaves the value as it is.
    if (!IsEligible() || !SliderVisuals::AlongAxis(direction, static_cast<int>(data.moveDir), increases)) {
        Selectable::OnMove(data);
        return;
    }
    const float step = numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : 0.1f;
    SetValue(value_ + (increases ? step : -step));
}

}  // namespace engine
