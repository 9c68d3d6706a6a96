#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Camera;
class RawImage;
class RenderTexture;
}  // namespace engine

namespace game {

// Lets a second camera's view show in UI images: it draws into a screen-sized texture they show.
class WOSRenderTextureSetup : public engine::Component {
  public:
    std::shared_ptr<engine::RenderTexture> rt;
    engine::Handle<engine::Camera> cam;
    std::vector<engine::Handle<engine::RawImage>> rawImages;

    static void Reflect(engine::TypeBuilder<WOSRenderTextureSetup>& t);
    void Start() override;
};

}  // namespace game
