/*
 * Holds a pixel region of a texture and derives two rectangles from it on each call: a quad in
 * world units placed around the pivot, and the matching normalised texture rectangle. Nothing is
 * cached.
 */
#include "engine/render/Sprite.hpp"

namespace engine {

// A pixelsPerUnit of zero or less becomes 100, so size() never divides by zero.
Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect textureRect, Vector2 pivot, float pixelsPerUnit,
               std::string name)
    : texture_(std::move(texture)),
      textureRect_(textureRect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      name_(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::WholeTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit,
                                             Vector2 pivot) {
    const Rect r(0, 0, static_cast<float>(texture ? texture->width() : 0),
                 static_cast<float>(texture ? texture->height() : 0));
    const std::string name = texture ? texture->name() : std::string();
    return std::make_shared<Sprite>(std::move(texture), r, pivot, pixelsPerUnit, name);
}

void Sprite::SetBorder(float left, float bottom, float right, float top) {
    border_[0] = left;
    border_[1] = bottom;
    border_[2] = right;
    border_[3] = top;
}

// A 16 by 32 pixel region at 16 pixels per unit with pivot (0.5, 0) gives (-0.5, 0, 1, 2).
Rect Sprite::localBounds() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect Sprite::uvRect() const {
    // A missing or zero-sized texture gets the full range, since the divisions below need non-zero
    // sides.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {textureRect_.x / w, textureRect_.y / h, textureRect_.width / w, textureRect_.height / h};
}

}  // namespace engine
