/*
 * Puts a level's texture on the screen's images and fades two groups of objects to the level's
 * colours. UpdateLevelImageAndColors swaps the textures at once and, through FadeAll, starts one
 * TransitionColor routine on the host for each object that has a raw image. Those routines run on
 * over later frames and hold their image by handle.
 */
#include "game/ui/LevelImageData.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/RawImage.hpp"

namespace game {
namespace {

void FadeAll(const std::vector<engine::Handle<engine::GameObject>>& objects, engine::Color target,
             float duration, engine::Component& host) {
    for (const auto& object : objects) {
        if (!object) continue;
        if (auto* image = object->GetComponent<engine::RawImage>())
            host.StartCoroutine(LevelImageData::TransitionColor(engine::HandleOf(image), target, duration));
    }
}

}  // namespace

void LevelImageData::Reflect(engine::FieldSet<LevelImageData>& f) {
    f.Field("itemParent", &LevelImageData::itemParent);
    f.Field("itemTexture", &LevelImageData::itemTexture);
    f.Field("levelImage", &LevelImageData::levelImage);
    f.Field("primaryColor", &LevelImageData::primaryColor);
    f.Field("secondaryColor", &LevelImageData::secondaryColor);
    f.Field("primaryObjects", &LevelImageData::primaryObjects);
    f.Field("secondaryObjects", &LevelImageData::secondaryObjects);
}

void LevelImageData::UpdateLevelImageAndColors(float duration, engine::Component& host) const {
    if (engine::RawImage* image = levelImage.get()) image->texture = itemTexture;
    FadeAll(primaryObjects, primaryColor, duration, host);
    FadeAll(secondaryObjects, secondaryColor, duration, host);
    if (!itemParent) return;
    // Only direct children are visited, not deeper descendants.
    for (const engine::Transform* child : itemParent->transform().children()) {
        if (auto* image = child->gameObject().GetComponent<engine::RawImage>()) image->texture = itemTexture;
    }
}

engine::Routine LevelImageData::TransitionColor(engine::Handle<engine::RawImage> image, engine::Color target,
                                                float duration) {
    if (!image) co_return;
    const engine::Color start = image->color;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // The image may be destroyed between frames, so the handle is tested again after each
        // wait.
        if (!image) co_return;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        image->color = engine::Color::Lerp(start, target, t);
        elapsed += image->engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    // Inside the loop t stays below 1: a duration of 0.5 with frames of 0.125 gives 0, 0.25, 0.5
    // and 0.75. This line sets the exact target, and does so at once for a duration of 0, which
    // skips the loop and its division.
    if (image) image->color = target;
}

}  // namespace game
