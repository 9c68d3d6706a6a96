/*
 * Keeps pointer, button and scroll state; setters report real changes, and button edges are
 * stamped with the current update number.
 */
#include "engine/input/Mouse.hpp"

namespace engine {

bool Mouse::SetPosition(Vector2 position) {
    if (position.x == position_.x && position.y == position_.y) return false;
    position_ = position;
    return true;
}

bool Mouse::SetButton(int button, bool down) {
    // A repeated down for a held button stops here, keeping its first press stamp.
    if (!Valid(button) || down_[button] == down) return false;
    down_[button] = down;
    (down ? pressedAt_ : releasedAt_)[button] = update_;
    return true;
}

bool Mouse::AddScroll(Vector2 delta) {
    if (delta.x == 0.0f && delta.y == 0.0f) return false;
    scroll_ += delta;
    return true;
}

bool Mouse::ClearScroll() {
    if (scroll_.x == 0.0f && scroll_.y == 0.0f) return false;
    scroll_ = Vector2::zero();
    return true;
}

}  // namespace engine
