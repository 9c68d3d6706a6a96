/*
 * Converts between fractions along a slider's axis and rectangles or navigation moves. Reversed
 * directions are mirrored here, so callers work with fractions that grow from the slider's own
 * start.
 */
#include "engine/ui/SliderVisuals.hpp"

#include "engine/core/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace engine {

void SliderVisuals::SetSpan(RectTransform& rt, FillDirection direction, float from, float to) {
    const bool horizontal = IsHorizontal(direction);
    // Mirroring swaps the ends as well, keeping from below to: a span of 0 to 0.3 becomes 0.7 to
    // 1.
    if (IsReversed(direction)) {
        const float f = 1.0f - to;
        to = 1.0f - from;
        from = f;
    }
    const Vector2 lo = horizontal ? Vector2{from, 0.0f} : Vector2{0.0f, from};
    const Vector2 hi = horizontal ? Vector2{to, 1.0f} : Vector2{1.0f, to};
    // Anchors that already match are not set again, which matters because refreshes repeat this
    // call.
    if (rt.anchorMin() != lo) rt.SetAnchorMin(lo);
    if (rt.anchorMax() != hi) rt.SetAnchorMax(hi);
}

float SliderVisuals::FractionAt(const RectTransform& area, FillDirection direction, Vector2 screenPoint) {
    const Vector2 local = area.ScreenPointToLocalPoint(screenPoint);
    const Rect r = area.rect();
    const bool horizontal = IsHorizontal(direction);
    const float size = horizontal ? r.width : r.height;
    // A collapsed rectangle would divide by zero.
    if (size <= 0.0f) return 0.0f;
    const float f = Mathf::Clamp01(horizontal ? (local.x - r.xMin()) / size : (local.y - r.yMin()) / size);
    return IsReversed(direction) ? 1.0f - f : f;
}

bool SliderVisuals::AlongAxis(FillDirection direction, int moveDir, bool& increases) {
    const auto dir = static_cast<MoveDirection>(moveDir);
    const bool horizontalMove = dir == MoveDirection::Left || dir == MoveDirection::Right;
    // On a mismatch the output argument keeps its old value.
    if (horizontalMove != IsHorizontal(direction)) return false;
    const bool positive = dir == MoveDirection::Right || dir == MoveDirection::Up;
    // Right on a right-to-left slider gives false, so the value falls.
    increases = positive != IsReversed(direction);
    return true;
}

}  // namespace engine
