#pragma once

#include <vector>

#include "engine/ui/UiDrawCommand.hpp"

namespace engine {

// Draws the UI's commands on the screen; the presentation layer provides one. Headless runs have none.
class UiRenderBackend {
  public:
    virtual ~UiRenderBackend() = default;
    virtual void DrawUi(const std::vector<UiDrawCommand>& commands) = 0;
};

}  // namespace engine
