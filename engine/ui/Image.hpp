#pragma once

#include <memory>

#include "engine/ui/Graphic.hpp"

namespace engine {

class Sprite;

// A sprite drawn in the element's rectangle, tinted by its colour; without a sprite, a plain coloured box.
class Image : public Graphic {
  public:
    std::shared_ptr<const Sprite> sprite;

    static void Reflect(TypeBuilder<Image>& t);
    void Populate(std::vector<UiDrawCommand>& out, const UiDrawContext& ctx) const override;
};

}  // namespace engine
