#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Texture.hpp"

namespace game {

// Shows a random texture, different from the current one, on its raw image and those of items' children,
// each with a small scale pop.
class RawImageChange : public engine::Component {
  public:
    engine::Handle<engine::GameObject> items;
    std::vector<std::shared_ptr<const engine::Texture>> images;
    int currentImageIndex = -1;
    engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};

    static void Reflect(engine::TypeBuilder<RawImageChange>& t);
    void Start() override;
    void ChangeImageTexture();
    void PlayScaleAnimation(engine::GameObject& object, engine::Vector3 scale, float duration);

  private:
    std::map<const engine::GameObject*, engine::Vector3> originalChildScales;
};

}  // namespace game
