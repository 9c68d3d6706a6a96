#include "game/ui/PercentText.hpp"

#include <cmath>

namespace game {

int PercentText::Percent(float value) {
    const float n = value * 100.0f;
    if (!std::isfinite(n)) return 0;
    // nearbyint follows the default rounding mode, which is to nearest with ties to even.
    return static_cast<int>(std::nearbyint(n));
}

std::string PercentText::Of(float value) {
    return std::to_string(Percent(value)) + "%";
}

}  // namespace game
