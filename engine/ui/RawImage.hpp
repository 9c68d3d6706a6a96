#pragma once

#include <memory>

#include "engine/core/Rect.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Sprite;
class Texture;

// A whole texture drawn through a movable texture rectangle (in fractions of the texture; scrolling it
// past 1 repeats the picture). Without a texture, a plain coloured box.
class RawImage : public Graphic {
  public:
    std::shared_ptr<const Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    static void Reflect(TypeBuilder<RawImage>& t);
    // Shows the whole texture a sprite comes from.
    void SetTextureFrom(const Sprite& sprite);
    void Populate(std::vector<UiDrawCommand>& out, const UiDrawContext& ctx) const override;
};

}  // namespace engine
