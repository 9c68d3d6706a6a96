/*
 * Puts a random texture, different from the last, on this object and the direct children of items,
 * and plays a scale animation on each. Start must run first, because it records the resting scales
 * that ChangeImageTexture restores before every animation.
 */
#include "game/ui/RawImageChange.hpp"

#include "engine/anim/TweenRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RawImage.hpp"
#include "game/ui/RandomImage.hpp"

namespace game {

void RawImageChange::Reflect(engine::TypeBuilder<RawImageChange>& t) {
    t.Field("items", &RawImageChange::items);
    t.Field("images", &RawImageChange::images);
    t.Method("ChangeImageTexture", &RawImageChange::ChangeImageTexture);
}

void RawImageChange::Start() {
    originalScale = transform().localScale();
    if (!items) return;
    // Keyed by address and used only for lookup; the stored pointers are not dereferenced.
    for (engine::Transform* child : items->transform().children())
        originalChildScales[&child->gameObject()] = child->localScale();
}

void RawImageChange::PlayScaleAnimation(engine::GameObject& object, engine::Vector3 scale, float duration) {
    engine::TweenRunner::Of(engine())
        .Scale(object, scale, duration)
        .SetEase(engine::EaseType::EaseInOutQuad)
        .SetLoopPingPong(1);
}

void RawImageChange::ChangeImageTexture() {
    // Restoring the scale first makes the animation start from full size even if the previous one
    // was interrupted halfway; otherwise repeated calls could shrink the object for good.
    transform().SetLocalScale(originalScale);
    PlayScaleAnimation(gameObject(), {0.55f, 0.55f, 0.55f}, 0.25f);
    const int index =
        RandomImage::DrawOtherIndex(engine(), static_cast<int>(images.size()), currentImageIndex);
    // With no textures, this object still animates, but no texture changes and the children are
    // left alone.
    if (index < 0) return;
    currentImageIndex = index;
    const auto& texture = images[static_cast<size_t>(index)];
    if (engine::RawImage* own = GetComponent<engine::RawImage>()) own->texture = texture;
    if (!items) return;
    // The same order as above for each child: scale back, new texture, then the animation.
    for (engine::Transform* child : items->transform().children()) {
        engine::GameObject& go = child->gameObject();
        // A child that came after the first frame keeps the scale it has.
        if (auto it = originalChildScales.find(&go); it != originalChildScales.end())
            child->SetLocalScale(it->second);
        if (engine::RawImage* image = go.GetComponent<engine::RawImage>()) image->texture = texture;
        PlayScaleAnimation(go, {0.7f, 0.7f, 0.7f}, 0.25f);
    }
}

}  // namespace game
