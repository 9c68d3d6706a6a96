#pragma once

#include "engine/core/Vector2.hpp"
#include "engine/ui/FillDirection.hpp"

namespace engine {

class RectTransform;

// Anchor placement shared by sliders and scroll bars: a span [from, to] of the parent along the axis.
class SliderVisuals {
  public:
    static void SetSpan(RectTransform& rt, FillDirection direction, float from, float to);
    // A point's fraction along the axis of a rectangle, clamped to [0, 1].
    static float FractionAt(const RectTransform& area, FillDirection direction, Vector2 screenPoint);
    // Whether a navigation direction runs along the axis, and whether it raises the value.
    static bool AlongAxis(FillDirection direction, int moveDir, bool& increases);
};

}  // namespace engine
