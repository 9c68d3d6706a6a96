#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {

class Camera;

// An anchored position given in scene data. It is applied at first use, when the parent's rectangle is known,
// so the order in which objects appear in the file does not matter; a move of the object made before that
// (a placement on instantiation, a position set by code) wins over it.
struct PendingAnchoredPosition {
    const Component* owner = nullptr;
    Vector2 value;
    Vector3 localAtRead;
    bool set = false;
};

template <>
struct FieldCodec<PendingAnchoredPosition> {
    static bool Read(const Json& j, PendingAnchoredPosition& out, const LoadContext& ctx);
};

// A copy keeps its own owner and takes a position not yet applied, so it lands where the original will.
template <>
struct FieldCopy<PendingAnchoredPosition> {
    static void Copy(const PendingAnchoredPosition& from, PendingAnchoredPosition& to, const CopyMap&) {
        to.value = from.value;
        to.localAtRead = from.localAtRead;
        to.set = from.set;
    }
};

// The rectangle of a UI element: anchors in the parent's rectangle, pivot, size and anchored position. The
// object's Transform carries the position, rotation and scale; the anchored position is the pivot's offset
// from the anchor reference point, read from the local position. An overlay canvas's world space is screen
// pixels with (0, 0) at the lower left, so world points of UI elements are screen points.
class RectTransform : public Component {
  public:
    RectTransform() { pending_.owner = this; }
    static void Reflect(TypeBuilder<RectTransform>& t);
    bool IsGameBehaviour() const override { return false; }

    // The object's rectangle; one is added when it has none.
    static RectTransform& Ensure(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Changes that move or resize this rectangle keep every descendant's anchored position.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    // Both anchor corners to one point of the parent.
    void SetAnchors(Vector2 point);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 p);

    // The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    // Places the rectangle so that its lower-left corner is at a point of the parent's local space.
    void SetLocalMinCorner(Vector2 corner);

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned box around the world corners (screen pixels for overlay canvases).
    Rect WorldBounds() const;
    // Overlay canvases draw without a camera: screen points are world points.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The same test for callers that pass a camera: an overlay canvas is seen by no camera, so it is
    // not used (UI canvases here are all overlays).
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;
    static Vector2 WorldToScreenPoint(Vector3 world) { return world.xy(); }
    Vector2 ScreenPointToLocalPoint(Vector2 screenPoint) const;

    RectTransform* parentRect() const;

  private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void ApplyPending() const;
    void CollectDescendants(std::vector<std::pair<RectTransform*, Vector3>>& out) const;
    template <class F>
    void ChangeRect(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable PendingAnchoredPosition pending_;
};

}  // namespace engine
