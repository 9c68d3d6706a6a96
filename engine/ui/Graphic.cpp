/*
 * Shared groundwork for drawn elements: it puts a rectangle on the object, hit-tests against it
 * and fills the fields that every draw command has. A subclass's Populate starts from BaseCommand,
 * then adds its own content.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

// Alphas multiply: a tinted alpha of 0.8 with multiplier 0.5 and group alpha 0.5 draws at 0.2.
Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * tint_;
    c.a *= alphaMultiplier_ * groupAlpha;
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return rectTransform().ContainsScreenPoint(screenPoint);
}

UiDrawCommand Graphic::BaseCommand(UiDrawCommand::Kind kind, const UiDrawContext& ctx) const {
    UiDrawCommand cmd;
    cmd.kind = kind;
    cmd.source = &gameObject();
    const auto corners = rectTransform().GetWorldCorners();
    // Corners keep the order of GetWorldCorners; only z is dropped.
    for (size_t i = 0; i < 4; ++i) cmd.corners[i] = corners[i].xy();
    cmd.color = DrawColor(ctx.groupAlpha);
    cmd.clip = ctx.clip;
    cmd.canvasSortingOrder = ctx.canvasSortingOrder;
    return cmd;
}

}  // namespace engine
