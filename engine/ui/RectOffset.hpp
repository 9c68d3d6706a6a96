#pragma once

#include "engine/core/FieldSet.hpp"

namespace engine {

// Padding inside a rectangle, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static void Reflect(FieldSet<RectOffset>& f) {
        f.Field("left", &RectOffset::left);
        f.Field("right", &RectOffset::right);
        f.Field("top", &RectOffset::top);
        f.Field("bottom", &RectOffset::bottom);
    }
};

}  // namespace engine
