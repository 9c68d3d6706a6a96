#pragma once

#include <string>

namespace game {

// Percent labels of the menus: v × 100 in single precision, to the nearest whole number with halves to
// the even neighbour (0.125 reads 12%, 0.015 reads 2%).
class PercentText {
  public:
    static int Percent(float value);
    static std::string Of(float value);
};

}  // namespace game
