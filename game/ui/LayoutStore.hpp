#pragma once

#include <optional>
#include <string>

#include "game/ui/LayoutMap.hpp"

namespace game {

// The stored text of the layouts: one compact JSON object, layouts in map order, numbers as the shortest
// text that reads back as the same float.
class LayoutStore {
  public:
    static std::string Write(const LayoutMap& layouts);
    // None when the text is not a JSON object of layouts. A record that is not an object, or a bad field
    // inside one, is logged with the layout's name and takes the defaults; the other layouts are kept.
    static std::optional<LayoutMap> Read(const std::string& text);
    // 0.0 for a number that is not finite, so a stored layout always reads back.
    static std::string Number(float value);
};

}  // namespace game
