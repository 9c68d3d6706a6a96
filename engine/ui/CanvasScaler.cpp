/*
 * Turns the screen size into the number of pixels per canvas unit, either fixed or measured
 * against a reference resolution.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <cmath>

#include "engine/core/Mathf.hpp"

namespace engine {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    float scale = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f &&
        referenceResolution.y > 0.0f && screenWidth > 0 && screenHeight > 0) {
        // Blend in log space so that doubling one side and halving the other cancel out.
        const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
        const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
        // With reference 800x600, screen 1600x300 and match 0.5, the logs are 1 and -1, the blend
        // is 0 and the scale is 1.
        scale = std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
    }
    // The floor keeps the scale above zero, because callers such as Dropdown::Show divide by the
    // canvas scale.
    return scale > 1e-4f ? scale : 1e-4f;
}

}  // namespace engine
