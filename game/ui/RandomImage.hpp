#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Sprite.hpp"

namespace game {

// Shows a random picture, different from the current one, on its image and the images of items' children.
class RandomImage : public engine::Component {
  public:
    engine::Handle<engine::GameObject> items;
    std::vector<std::shared_ptr<const engine::Sprite>> images;
    int currentImageIndex = -1;

    static void Reflect(engine::TypeBuilder<RandomImage>& t);
    void ChangeImage();

    // A random index of count other than current; with fewer than two pictures, 0 (or -1 with none).
    static int DrawOtherIndex(engine::Engine& engine, int count, int current);
};

}  // namespace game
