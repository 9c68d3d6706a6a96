/*
 * Moves a UI element at constant speed along the line from its start to its reset position and
 * puts it back at the start once it has passed the end.
 */
#include "game/ui/UIScrollingObject.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void UIScrollingObject::Reflect(engine::TypeBuilder<UIScrollingObject>& t) {
    t.Field("moveSpeed", &UIScrollingObject::moveSpeed);
    t.Field("resetPosition", &UIScrollingObject::resetPosition);
    t.Field("startPosition", &UIScrollingObject::startPosition);
}

void UIScrollingObject::Start() {
    rect_ = engine::HandleOf(GetComponent<engine::RectTransform>());
    if (rect_) return;
    engine::Log::Error(ToString() + ": needs a UI element (RectTransform) to scroll");
    SetEnabled(false);
}

void UIScrollingObject::Update() {
    engine::RectTransform* rect = rect_.get();
    if (!rect) return;
    const engine::Vector2 span = resetPosition - startPosition;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    // Coinciding end points give no direction, and dividing by their distance would blow up.
    if (length < 0.00001f) return;
    const engine::Vector2 direction = span * (1.0f / length);
    const engine::Vector2 at =
        rect->anchoredPosition() + direction * (moveSpeed * engine().time().deltaTime());
    const engine::Vector2 past = at - resetPosition;
    // A positive dot product means beyond the end. With the default positions the direction is
    // (-1, 0), so x = -21 gives 1 and wraps to 20, while exactly -20 gives 0 and stays.
    rect->SetAnchoredPosition(direction.x * past.x + direction.y * past.y > 0.0f ? startPosition : at);
}

}  // namespace game
