#pragma once

#include <cstdint>

#include "engine/core/Vector2.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen in the current frame; position in screen pixels, origin lower left.
struct Touch {
    int64_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
