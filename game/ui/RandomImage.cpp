/*
 * Picks a random sprite that differs from the last one and puts it on this object's image and on
 * those of items' direct children. ChangeImage does the work and remembers the index, which
 * DrawOtherIndex uses to leave that picture out next time.
 */
#include "game/ui/RandomImage.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace game {

void RandomImage::Reflect(engine::TypeBuilder<RandomImage>& t) {
    t.Field("items", &RandomImage::items);
    t.Field("images", &RandomImage::images);
    t.Method("ChangeImage", &RandomImage::ChangeImage);
}

int RandomImage::DrawOtherIndex(engine::Engine& engine, int count, int current) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    // One draw among the others, so no retry loop is needed.
    const bool currentValid = current >= 0 && current < count;
    // The upper bound is exclusive. With count 5 and current 2 the draw gives 0 to 3; 0 and 1
    // stay, while 2 and 3 move up to 3 and 4, so 2 cannot come out and the rest keep equal
    // chances.
    int index = engine.random().Range(0, currentValid ? count - 1 : count);
    if (currentValid && index >= current) ++index;
    return index;
}

void RandomImage::ChangeImage() {
    const int index = DrawOtherIndex(engine(), static_cast<int>(images.size()), currentImageIndex);
    if (index < 0) return;
    currentImageIndex = index;
    const auto& sprite = images[static_cast<size_t>(index)];
    if (engine::Image* own = GetComponent<engine::Image>()) own->sprite = sprite;
    if (!items) return;
    for (engine::Transform* child : items->transform().children())
        if (engine::Image* image = child->gameObject().GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace game
