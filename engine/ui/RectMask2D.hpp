#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Clips the graphics under it to its rectangle, for drawing and for pointer hits (scroll view viewports).
class RectMask2D : public Component {
  public:
    bool IsGameBehaviour() const override { return false; }
};

}  // namespace engine
