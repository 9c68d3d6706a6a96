/*
 * Computes UI rectangles from anchors, pivot and size, and converts between anchored positions and
 * the Transform's local position, which is the stored truth. Nothing caches the rectangle: rect()
 * recomputes it from the parent chain on each call. A position read from scene data waits in
 * pending_ until a method that needs the position calls ApplyPending. Setters that change the
 * rectangle go through ChangeRect, because descendants' local positions depend on it.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace engine {

bool FieldCodec<PendingAnchoredPosition>::Read(const Json& j, PendingAnchoredPosition& out,
                                               const LoadContext& ctx) {
    if (!FieldCodec<Vector2>::Read(j, out.value, ctx)) return false;
    out.set = true;
    // Remembered so that ApplyPending can tell whether the object was moved in between.
    if (out.owner) out.localAtRead = out.owner->transform().localPosition();
    return true;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("pivot", &RectTransform::pivot_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    t.Field("anchoredPosition", &RectTransform::pending_);
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect();
}

// The point that anchoredPosition is measured from: the pivot's place within the anchor area. With
// a parent spanning x -200 to 200, anchors 0 and 0.5 and pivot 0.5, the area is -200 to 0 and the
// reference is -100.
Vector2 RectTransform::AnchorReference() const {
    const Rect pr = ParentRect();
    const Vector2 areaMin = pr.min() + Vector2::Scale(pr.size(), anchorMin_);
    const Vector2 areaMax = pr.min() + Vector2::Scale(pr.size(), anchorMax_);
    return areaMin + Vector2::Scale(areaMax - areaMin, pivot_);
}

void RectTransform::ApplyPending() const {
    if (!pending_.set) return;
    // Cleared before the move test, so a pending value is used or dropped once and cannot return
    // later.
    pending_.set = false;
    if (transform().localPosition() != pending_.localAtRead) return;  // moved on purpose since
    const Vector3 local = transform().localPosition();
    const Vector2 p = AnchorReference() + pending_.value;
    transform().SetLocalPosition({p.x, p.y, local.z});
}

// Size is the anchor span plus sizeDelta. In a parent 400 wide, anchors 0 and 1 with sizeDelta -20
// give 380; pivot 0.5 then puts the left edge at -190.
Rect RectTransform::rect() const {
    const Rect pr = ParentRect();
    const Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, pr.size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
    ApplyPending();
    return transform().localPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // An explicit position replaces one still waiting from scene data.
    pending_.set = false;
    const Vector3 local = transform().localPosition();
    const Vector2 at = AnchorReference() + p;
    transform().SetLocalPosition({at.x, at.y, local.z});
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
    SetAnchoredPosition(p.xy());
    // Read again after the call above, so the new x and y are kept when z is written.
    const Vector3 local = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, p.z});
}

// rect() holds the corner's offset from the pivot, so subtracting it gives the pivot's position:
// width 100 and pivot 0.5 give r.x = -50, and a corner at 10 puts the pivot at 60.
void RectTransform::SetLocalMinCorner(Vector2 corner) {
    const Rect r = rect();
    const Vector3 local = transform().localPosition();
    transform().SetLocalPosition({corner.x - r.x, corner.y - r.y, local.z});
}

void RectTransform::CollectDescendants(std::vector<std::pair<RectTransform*, Vector3>>& out) const {
    for (Transform* child : transform().children()) {
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;  // a plain object's children measure from it, not from us
        out.emplace_back(rt, rt->anchoredPosition3D());
        rt->CollectDescendants(out);
    }
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
    // Waiting positions, here and in the descendants as they are collected, must settle against
    // the old rectangle before it changes.
    ApplyPending();
    std::vector<std::pair<RectTransform*, Vector3>> saved;
    CollectDescendants(saved);
    change();
    // Parents come before their children in the list, so each child measures from a settled parent.
    for (auto& [rt, anchored] : saved) rt->SetAnchoredPosition3D(anchored);
}

// The anchored position is read before the change and written back after it, since moving an
// anchor shifts the reference point; the local position changes instead.
void RectTransform::SetAnchorMin(Vector2 v) {
    const Vector2 anchored = anchoredPosition();
    ChangeRect([&] { anchorMin_ = v; });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    const Vector2 anchored = anchoredPosition();
    ChangeRect([&] { anchorMax_ = v; });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchors(Vector2 point) {
    const Vector2 anchored = anchoredPosition();
    ChangeRect([&] {
        anchorMin_ = point;
        anchorMax_ = point;
    });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(Vector2 v) {
    const Vector2 anchored = anchoredPosition();
    ChangeRect([&] { pivot_ = v; });
    SetAnchoredPosition(anchored);
}

// This rectangle's own reference point does not depend on sizeDelta, so only the descendants need
// restoring.
void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeRect([&] { sizeDelta_ = v; });
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    ApplyPending();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0.0f}), t.TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            t.TransformPoint({r.xMax(), r.yMax(), 0.0f}), t.TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

Rect RectTransform::WorldBounds() const {
    const auto corners = GetWorldCorners();
    Vector2 lo = corners[0].xy();
    Vector2 hi = lo;
    // Takes the extremes of all four corners, because under rotation any of them can be the
    // outermost.
    for (const Vector3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    ApplyPending();
    // The point is given this object's own world z, so for an unrotated element it lies in the
    // rectangle's plane.
    return transform().InverseTransformPoint({screenPoint.x, screenPoint.y, transform().position().z}).xy();
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera*) const {
    return ContainsScreenPoint(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Vector2 local = ScreenPointToLocalPoint(screenPoint);
    const Rect r = rect();
    // Tested in local space, so rotation and scale are accounted for; points exactly on an edge
    // count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
