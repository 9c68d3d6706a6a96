/*
 * Scrolls a content rectangle inside a view by drag, wheel, scroll bars or code. Positions are
 * measured afresh in the view's local space by Bounds, and the normalised position is derived from
 * them, not stored. Drag and wheel input move the content, clamp it, update the bars and then
 * report the change; a bar's event goes through SetNormalizedPosition instead, which does not
 * clamp. LateUpdate repeats the last two steps to catch changes made elsewhere.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"

namespace engine {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    t.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
}

void ScrollRect::Awake() {
    RectTransform::Ensure(gameObject());
}

void ScrollRect::OnEnable() {
    // The returned ids are kept so that OnDisable can remove these listeners. The syncing_ test
    // ignores bar events raised while SyncScrollbars is writing to the bars, which would otherwise
    // move the content again.
    if (Scrollbar* h = horizontalScrollbar.get())
        hListener_ = h->onValueChanged.AddListener(life(), [this](float v) {
            if (!syncing_) SetHorizontalNormalizedPosition(v);
        });
    if (Scrollbar* v = verticalScrollbar.get())
        vListener_ = v->onValueChanged.AddListener(life(), [this](float value) {
            if (!syncing_) SetVerticalNormalizedPosition(value);
        });
    SyncScrollbars();
}

void ScrollRect::OnDisable() {
    if (Scrollbar* h = horizontalScrollbar.get()) h->onValueChanged.RemoveListener(hListener_);
    if (Scrollbar* v = verticalScrollbar.get()) v->onValueChanged.RemoveListener(vListener_);
    hListener_ = vListener_ = 0;
    // A drag cut off here does not resume after re-enabling; OnDrag waits for a new OnBeginDrag.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    // The content may have been resized or moved by code: keep the bars and listeners in step.
    SyncScrollbars();
    Changed();
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// Returns false, with both rectangles untouched, when there is no content or view. Content rotated
// or scaled against the view is measured by the upright box around its four corners.
bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    const RectTransform* view = ViewRect();
    const RectTransform* c = content.get();
    if (!view || !c) return false;
    viewBounds = view->rect();
    const auto corners = c->GetWorldCorners();
    Vector2 lo{Mathf::Infinity, Mathf::Infinity};
    Vector2 hi{-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector3& w : corners) {
        const Vector2 p = view->transform().InverseTransformPoint(w).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    contentBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return {};
    auto axis = [](float viewMin, float contentMin, float contentSize, float viewSize) {
        const float range = contentSize - viewSize;
        // Content that fits has no scroll range to divide by, so the result is just one end or the
        // other.
        if (range <= 0.0f) return viewMin > contentMin ? 1.0f : 0.0f;
        // With the view at 0..100 and content starting at -50 with size 300, the range is 200 and
        // the result 50 / 200 = 0.25. It can leave 0..1 when the content is not clamped.
        return (viewMin - contentMin) / range;
    };
    return {axis(vb.xMin(), cb.xMin(), cb.width, vb.width), axis(vb.yMin(), cb.yMin(), cb.height, vb.height)};
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    const RectTransform* view = ViewRect();
    if (!c || !view) return;
    const Transform& vt = view->transform();
    // Subtracting the transformed origin leaves only the view's rotation and scale in the delta,
    // not its position. Working in world space means the content need not be a direct child of the
    // view.
    const Vector3 worldDelta =
        vt.TransformPoint({delta.x, delta.y, 0.0f}) - vt.TransformPoint(Vector3::zero());
    c->transform().SetPosition(c->transform().position() + worldDelta);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    Vector2 delta;
    // Inverse of normalizedPosition: p.x 0.25 with a range of 200 puts the content's left edge 50
    // before the view's. An axis on which the content fits is left where it is.
    if (cb.width > vb.width) delta.x = (vb.xMin() - p.x * (cb.width - vb.width)) - cb.xMin();
    if (cb.height > vb.height) delta.y = (vb.yMin() - p.y * (cb.height - vb.height)) - cb.yMin();
    MoveContent(delta);
    SyncScrollbars();
    Changed();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    // The other axis is read back and passed in again, so it stays in place.
    SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::ClampContent() {
    if (movementType != MovementType::Clamped) return;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    Vector2 delta;
    auto fix = [](float contentMin, float contentSize, float viewMin, float viewSize) {
        // Content larger than the view must cover it; smaller content stays inside it.
        const float lo = contentSize > viewSize ? viewMin + viewSize - contentSize : viewMin;
        const float hi = contentSize > viewSize ? viewMin : viewMin + viewSize - contentSize;
        // For a view at 0..100, content of size 300 may start between -200 and 0, and content of
        // size 40 between 0 and 60.
        return Mathf::Clamp(contentMin, lo, hi) - contentMin;
    };
    delta.x = fix(cb.xMin(), cb.width, vb.xMin(), vb.width);
    delta.y = fix(cb.yMin(), cb.height, vb.yMin(), vb.height);
    if (delta != Vector2::zero()) MoveContent(delta);
}

void ScrollRect::SyncScrollbars() {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    syncing_ = true;
    const Vector2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        // The handle's share is the visible part, such as 100 / 300 = 0.33; empty content gives a
        // full-length handle instead of a division by zero.
        h->SetSize(cb.width > 0.0f ? Mathf::Clamp01(vb.width / cb.width) : 1.0f);
        h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->SetSize(cb.height > 0.0f ? Mathf::Clamp01(vb.height / cb.height) : 1.0f);
        v->SetValueWithoutNotify(n.y);
    }
    syncing_ = false;
}

void ScrollRect::Changed() {
    const Vector2 n = normalizedPosition();
    // lastReported_ starts at (-1, -1), outside the normal range, so the first ordinary position
    // is reported too.
    if (n == lastReported_) return;
    // Stored before the call, so a listener that scrolls and re-enters here is compared with the
    // new position.
    lastReported_ = n;
    onValueChanged.Invoke(n);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    const RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c || data.button != PointerButton::Left || !isActiveAndEnabled()) return;
    dragging_ = true;
    // From the press, so the content keeps to the finger over the drag threshold too.
    dragStartPointer_ = view->ScreenPointToLocalPoint(data.pressPosition);
    Rect cb, vb;
    // The result can be ignored because view and content were both checked above.
    Bounds(cb, vb);
    dragStartContent_ = cb.min();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    const RectTransform* view = ViewRect();
    if (!dragging_ || !view) return;
    Vector2 offset = view->ScreenPointToLocalPoint(data.position) - dragStartPointer_;
    if (!horizontal) offset.x = 0.0f;
    if (!vertical) offset.y = 0.0f;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    // The target is worked out from the start of the drag, not from the last event, so clamping
    // loses nothing: a pointer pulled past the end and back meets the content at the same spot.
    // With a start at -50, an offset of 30 and the content now at -30, it moves by 10 to -20.
    MoveContent(dragStartContent_ + offset - cb.min());
    ClampContent();
    SyncScrollbars();
    Changed();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    Vector2 delta = data.scrollDelta;
    // A vertical-only view takes a sideways wheel too, and the other way round.
    if (!horizontal && delta.y == 0.0f) delta.y = delta.x;
    if (!vertical && delta.x == 0.0f) delta.x = delta.y;
    // Must follow the swaps above, which still need the component that is dropped here.
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    // Wheel up shows what is above: the content moves down.
    MoveContent({delta.x * -scrollSensitivity, delta.y * -scrollSensitivity});
    ClampContent();
    SyncScrollbars();
    Changed();
}

}  // namespace engine
