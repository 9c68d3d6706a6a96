#pragma once

#include "engine/render/Texture.hpp"

namespace engine {

// A texture a camera draws into (set as the camera's target) and UI raw images show. Its pixels live on
// the drawing device; the CPU copy stays empty. A window resize is not followed.
class RenderTexture : public Texture {
  public:
    // The depth bits are accepted for the callers' sake; 2D drawing has no use for them.
    RenderTexture(int width, int height, int depthBits = 24)
        : Texture(width, height, "RenderTexture", false) {
        (void)depthBits;
    }
    bool isRenderTarget() const override { return true; }
    // Making it active only marks it; devices create the target on first use.
    void Create() { created_ = true; }
    bool IsCreated() const { return created_; }

  private:
    bool created_ = false;
};

}  // namespace engine
