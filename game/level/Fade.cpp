/*
 * Drives the alpha of a tilemap from trigger events. The first matching entry starts a coroutine
 * towards alpha 0, and the matching exit starts one back to 1 unless the reveal is permanent. The
 * isFadedOut flag belongs to the trigger callbacks: it drops repeated entries, and calling FadeIn
 * or FadeOut directly leaves it unchanged.
 */
#include "game/level/Fade.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Tilemap.hpp"

namespace game {

void Fade::Reflect(engine::TypeBuilder<Fade>& t) {
    t.Field("fadeDuration", &Fade::fadeDuration)
        .Field("playerTag", &Fade::playerTag)
        .Field("stayRevealed", &Fade::stayRevealed);
    t.Method("FadeIn", &Fade::FadeIn).Method("FadeOut", &Fade::FadeOut);
}

void Fade::Start() {
    tilemap = engine::HandleOf(GetComponent<engine::Tilemap>());
    if (!tilemap) engine::Log::Error(ToString() + ": no Tilemap (tilemap) to fade; the reveal is skipped");
    isFadedOut = false;
}

void Fade::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isFadedOut || !other.gameObject().CompareTag(playerTag)) return;
    isFadedOut = true;
    FadeOut();
}

void Fade::OnTriggerExit2D(engine::Collider2D& other) {
    if (!isFadedOut || stayRevealed || !other.gameObject().CompareTag(playerTag)) return;
    isFadedOut = false;
    FadeIn();
}

void Fade::FadeOut() {
    // A map already at the target alpha starts no routine, which would otherwise jump it back to
    // the opposite end first.
    if (tilemap && Alpha() != 0.0f) StartCoroutine(FadeRoutine(1.0f, 0.0f));
}

void Fade::FadeIn() {
    if (tilemap && Alpha() != 1.0f) StartCoroutine(FadeRoutine(0.0f, 1.0f));
}

float Fade::Alpha() const {
    const engine::Tilemap* map = tilemap.get();
    // Without a tilemap the answer is fully opaque, the state of a map that has not been faded.
    return map ? map->color.a : 1.0f;
}

void Fade::SetAlpha(float alpha) {
    if (engine::Tilemap* map = tilemap.get()) map->color.a = alpha;
}

engine::Routine Fade::FadeRoutine(float from, float to) {
    float elapsed = 0.0f;
    SetAlpha(from);
    while (elapsed < fadeDuration) {
        elapsed += engine().time().deltaTime();
        // The clamp makes the last step land exactly on the target. Fading out over 0.5 s with
        // frames of 0.2 s gives alphas 0.6, 0.2 and then 0, since 0.6 / 0.5 is cut to 1.
        SetAlpha(from + (to - from) * std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace game
