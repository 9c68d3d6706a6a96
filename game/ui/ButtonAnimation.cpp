/*
 * Answers a click with two scale tweens, up and back, both aimed at multiples of the scale
 * recorded in Start, so repeated clicks do not compound.
 */
#include "game/ui/ButtonAnimation.hpp"

#include "engine/anim/TweenRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"

namespace game {

void ButtonAnimation::Reflect(engine::TypeBuilder<ButtonAnimation>& t) {
    t.Field("upScaleAmount", &ButtonAnimation::upScaleAmount);
    t.Method("Anim", &ButtonAnimation::Anim);
}

void ButtonAnimation::Start() {
    btn = engine::HandleOf(GetComponent<engine::Button>());
    if (btn)
        btn->onClick.AddListener(life(), [this] { Anim(); });
    else
        engine::Log::Error(ToString() + ": no Button on its object; it pops only when called");
    defaultScale = transform().localScale();
}

void ButtonAnimation::Anim() {
    engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
    tweens.Scale(gameObject(), defaultScale * upScaleAmount, 0.1f).SetIgnoreTimeScale();
    // The delay equals the first tween's length: scale 1.0 reaches 1.5 at 0.1 s and is back at 0.2
    // s.
    tweens.Scale(gameObject(), defaultScale, 0.1f).SetDelay(0.1f).SetIgnoreTimeScale();
}

}  // namespace game
