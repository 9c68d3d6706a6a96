/*
 * Stamps key changes with the update number, which "this frame" queries compare with the current
 * one.
 */
#include "engine/input/Keyboard.hpp"

namespace engine {

bool Keyboard::Set(int scancode, bool down) {
    if (!Valid(scancode) || down_[scancode] == down) return false;
    down_[scancode] = down;
    (down ? pressedAt_ : releasedAt_)[scancode] = update_;
    return true;
}

}  // namespace engine
