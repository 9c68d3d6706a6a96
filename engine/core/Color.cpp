#include "engine/core/Color.hpp"

#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
    // Hue wraps, so 1.25 becomes 0.25; with s = v = 1 that is sector 1 and f = 0.5, which gives
    // (0.5, 1, 0).
    h = h - std::floor(h);
    const float i = std::floor(h * 6.0f);
    const float f = h * 6.0f - i;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - f * s);
    const float t = v * (1.0f - (1.0f - f) * s);
    switch (static_cast<int>(i) % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace engine
