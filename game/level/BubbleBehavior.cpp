/*
 * Moves a bubble along its own up axis and ends it in one of two ways: a timed fade that Update
 * starts, or being out of water, which the trigger callbacks and FixedUpdate detect. Both ways
 * finish in DestroyBubble. The fade works on the renderer handles that Start gathers.
 */
#include "game/level/BubbleBehavior.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void BubbleBehavior::Reflect(engine::TypeBuilder<BubbleBehavior>& t) {
    t.Field("riseSpeed", &BubbleBehavior::riseSpeed);
    t.Field("bubbleDuration", &BubbleBehavior::bubbleDuration);
    t.Field("fadeDuration", &BubbleBehavior::fadeDuration);
    t.Method("DestroyBubble", &BubbleBehavior::DestroyBubble);
}

void BubbleBehavior::Start() {
    startTime = engine().time().time();
    childSpriteRenderers.clear();
    for (engine::SpriteRenderer* renderer :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        childSpriteRenderers.push_back(engine::HandleOf(renderer));
}

void BubbleBehavior::Update() {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.up() * (riseSpeed * engine().time().deltaTime()));
    // The time test stays true on later frames, so the fading latch is what keeps a second Fade
    // from starting.
    if (!fading && engine().time().time() - startTime >= bubbleDuration) {
        fading = true;
        StartCoroutine(Fade());
    }
}

// With fadeDuration 0.5 and frames of 0.1 s, an alpha of 1 goes roughly 1, 0.8, 0.48, 0.19, 0.04.
// A duration of 0 or less skips the loop and removes the bubble at once.
engine::Routine BubbleBehavior::Fade() {
    float elapsed = 0.0f;
    while (elapsed < fadeDuration) {
        // Each frame moves the current alpha toward 0, so the fade compounds.
        const float k = std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
        for (const auto& handle : childSpriteRenderers)
            if (engine::SpriteRenderer* renderer = handle.get())
                renderer->SetAlpha(renderer->color.a * (1.0f - k));
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    // The loop ends before k reaches 1, so the alpha that is left is cleared here.
    for (const auto& handle : childSpriteRenderers)
        if (engine::SpriteRenderer* renderer = handle.get()) renderer->SetAlpha(0.0f);
    DestroyBubble();
}

// inWater is set on entering water and not cleared again, because leaving water destroys the
// bubble directly.
void BubbleBehavior::FixedUpdate() {
    // The first step lets the bubble register the water it starts in.
    if (!firstFrame && !inWater) DestroyBubble();
    firstFrame = false;
}

bool BubbleBehavior::IsWater(const engine::Collider2D& other) const {
    return other.gameObject().layer() == engine().layers().NameToLayer("Water");
}

void BubbleBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsWater(other)) inWater = true;
}

void BubbleBehavior::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsWater(other)) DestroyBubble();
}

void BubbleBehavior::DestroyBubble() {
    engine().Destroy(gameObject());
}

}  // namespace game
