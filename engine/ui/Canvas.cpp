/*
 * Sizes a root canvas to the display, so its children are laid out in scaled units while it covers
 * the screen. A canvas is root when no ancestor holds another. Awake does the first fit, and
 * FitToScreen can be called again whenever the size or scale may have changed.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiModule.hpp"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
    engine().Module<UiModule>();
    if (isRootCanvas()) FitToScreen(engine().display().width(), engine().display().height());
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // Keeps climbing past the first match, so the outermost canvas wins.
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return *root;
}

float Canvas::scaleFactor() const {
    const Display& d = engine().display();
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFor(d.width(), d.height());
    return 1.0f;
}

Rect Canvas::pixelRect() const {
    const Display& d = engine().display();
    return {0.0f, 0.0f, static_cast<float>(d.width()), static_cast<float>(d.height())};
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
    const float scale = scaleFactor();
    // Skips the transform writes when neither size nor scale changed since the last fit.
    if (screenWidth == fittedWidth_ && screenHeight == fittedHeight_ && scale == fittedScale_) return;
    fittedWidth_ = screenWidth;
    fittedHeight_ = screenHeight;
    fittedScale_ = scale;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    RectTransform& rt = rectTransform();
    rt.SetPivot({0.5f, 0.5f});
    // At 1920 x 1080 and scale 2 the rectangle is 960 x 540 units; centred at (960, 540) and
    // scaled by 2, it spans 0 to 1920 and 0 to 1080 again.
    rt.SetSizeDelta({w / scale, h / scale});
    transform().SetPosition({w * 0.5f, h * 0.5f, 0.0f});
    transform().SetRotation({});
    transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace engine
