#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// A region of a texture drawn as a quad: its pixel rectangle (from the texture's top-left), its pivot
// (fractions of the region, from the bottom-left), pixels per world unit and optional slice borders.
class Sprite {
  public:
    Sprite(std::shared_ptr<const Texture> texture, Rect textureRect, Vector2 pivot, float pixelsPerUnit,
           std::string name = {});
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> WholeTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit,
                                                Vector2 pivot = {0.5f, 0.5f});

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    Rect textureRect() const { return textureRect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Slice borders in pixels: left, bottom, right, top.
    const float* border() const { return border_; }
    void SetBorder(float left, float bottom, float right, float top);
    bool hasBorder() const { return border_[0] + border_[1] + border_[2] + border_[3] > 0.0f; }

    // Size in world units at scale 1.
    Vector2 size() const {
        return {textureRect_.width / pixelsPerUnit_, textureRect_.height / pixelsPerUnit_};
    }
    // The quad around the pivot in local world units.
    Rect localBounds() const;
    // Texture coordinates (0..1, v down) of the region.
    Rect uvRect() const;

  private:
    std::shared_ptr<const Texture> texture_;
    Rect textureRect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
    float border_[4] = {0, 0, 0, 0};
};

}  // namespace engine
