#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {

// How a canvas's units relate to screen pixels. At its defaults one canvas unit is one pixel.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    // 0 follows the width, 1 the height, in between a blend of the two.
    float matchWidthOrHeight = 0.0f;

    static void Reflect(TypeBuilder<CanvasScaler>& t);
    bool IsGameBehaviour() const override { return false; }

    float ScaleFor(int screenWidth, int screenHeight) const;
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static constexpr std::pair<const char*, CanvasScaler::ScaleMode> values[] = {
        {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}};
};

}  // namespace engine
