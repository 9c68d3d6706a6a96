/*
 * Switches a panel on and off from two sources: calls to the start and stop methods, and a
 * per-frame check of the first touch. Both sources end in the same two methods, so the flag and
 * the panel change together.
 */
#include "game/ui/HoverEffect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void HoverEffect::Reflect(engine::TypeBuilder<HoverEffect>& t) {
    t.Field("hoverPanel", &HoverEffect::hoverPanel);
    t.Method("StartHoverEffect", &HoverEffect::StartHoverEffect);
    t.Method("StopHoverEffect", &HoverEffect::StopHoverEffect);
}

void HoverEffect::StartHoverEffect() {
    isHovering = true;
    engine::Log::Info("Hover started");
    // The flag is set and the log written even when no panel is assigned.
    if (engine::GameObject* p = hoverPanel.get()) p->SetActive(true);
}

void HoverEffect::StopHoverEffect() {
    isHovering = false;
    engine::Log::Info("Hover ended");
    if (engine::GameObject* p = hoverPanel.get()) p->SetActive(false);
}

void HoverEffect::Update() {
    const engine::InputSystem& input = engine().Module<engine::InputSystem>();
    if (input.touchCount() == 0) return;
    const engine::Touch touch = input.touches().front();
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    // Only the start of a touch is tested against the rectangle. A finger that lands inside and is
    // lifted outside still stops the effect.
    if (touch.phase == engine::TouchPhase::Began && rect && rect->ContainsScreenPoint(touch.position))
        StartHoverEffect();
    else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
        StopHoverEffect();
}

}  // namespace game
