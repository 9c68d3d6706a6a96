#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Gives its canvas pointer hit testing: without one (or switched off) the canvas's graphics take no pointer.
class GraphicRaycaster : public Component {
  public:
    bool IsGameBehaviour() const override { return false; }
};

}  // namespace engine
