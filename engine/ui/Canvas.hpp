#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

class RectTransform;

// A screen-space overlay canvas: its rectangle covers the screen, one canvas unit is 1 / scaleFactor pixels,
// and its world space is screen pixels with (0, 0) at the lower left. Canvases draw above the world in
// ascending sortingOrder (then in creation order); inside a canvas later siblings draw over earlier ones.
class Canvas : public Component {
  public:
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<Canvas>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;

    RectTransform& rectTransform() const;
    // A canvas with no canvas among its parents; nested canvases draw as part of their root.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // From the canvas scaler on the same object; 1 without one.
    float scaleFactor() const;
    // The screen rectangle the canvas covers, in pixels.
    Rect pixelRect() const;

    // Fits the root canvas to the screen; run by the UI module every frame.
    void FitToScreen(int screenWidth, int screenHeight);

  private:
    int fittedWidth_ = -1;
    int fittedHeight_ = -1;
    float fittedScale_ = 0.0f;
};

}  // namespace engine
