#pragma once

#include <utility>

#include "engine/core/FieldCodec.hpp"
#include "engine/render/TextStyle.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {

// Where text (or a layout group's children) sits in its rectangle: the renderer's text alignment.
using TextAnchor = TextAlignment;

// The anchor as fractions of the rectangle: (0, 0) lower left, (1, 1) upper right.
inline Vector2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
