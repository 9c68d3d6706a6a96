#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {

enum class PointerButton { Left, Right, Middle };

// One pointer (the mouse, or one finger) as the UI handlers see it. Positions are screen pixels, y up.
struct PointerEventData {
    // -1 is the mouse; touches use their finger index from 0.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    // Where the current press began.
    Vector2 pressPosition;
    Vector2 scrollDelta;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = -1.0;  // unscaled seconds of the last click

    Handle<GameObject> pointerEnter;     // the object under the pointer
    Handle<GameObject> pointerPress;     // the object that took the press (its down or click handler)
    Handle<GameObject> rawPointerPress;  // the object hit at the press
    Handle<GameObject> pointerDrag;      // the object that takes the drag
    Handle<GameObject> lastPress;
    // The object under the pointer and its ancestors, deepest first: what has heard "enter".
    std::vector<Handle<GameObject>> hovered;
};

}  // namespace engine
