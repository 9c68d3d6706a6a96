#pragma once

#include <optional>

#include "engine/input/RawInput.hpp"

union SDL_Event;

namespace engine {

// SDL events to raw input. Key repeats and events that are not input give nothing; positions are turned
// into screen pixels with the origin at the lower left.
class SdlInputTranslator {
  public:
    static std::optional<RawInput> Translate(const SDL_Event& event, int screenWidth, int screenHeight);
};

}  // namespace engine
