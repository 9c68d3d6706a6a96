/*
 * Counts down a delay, then lowers the sprite's alpha to zero over fadeDuration. Start saves the
 * colour and loads the timer, Update starts the Fade routine once, and the routine works from the
 * saved colour on each frame.
 */
#include "game/level/ObjectFade.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void ObjectFade::Reflect(engine::TypeBuilder<ObjectFade>& t) {
    t.Field("fadeDuration", &ObjectFade::fadeDuration);
    t.Field("delayBeforeFade", &ObjectFade::delayBeforeFade);
}

void ObjectFade::Start() {
    spriteRenderer = engine::HandleOf(GetComponent<engine::SpriteRenderer>());
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) originalColor = renderer->color;
    fadeTimer = delayBeforeFade;
}

void ObjectFade::Update() {
    fadeTimer -= engine().time().deltaTime();
    // The timer keeps falling below zero, so the fading flag is what prevents a second routine.
    if (fadeTimer <= 0.0f && !fading) {
        fading = true;
        StartCoroutine(Fade());
    }
}

engine::Routine ObjectFade::Fade() {
    float elapsed = 0.0f;
    while (elapsed < fadeDuration) {
        engine::Color c = originalColor;
        // With a duration of 2, half a second in gives an alpha of 0.75.
        c.a = 1.0f - std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
        if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->color = c;
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->SetAlpha(0.0f);
}

}  // namespace game
