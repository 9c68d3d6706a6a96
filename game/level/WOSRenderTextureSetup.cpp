/*
 * Start makes one render texture the size of the display, gives it to cam as its drawing target
 * and to each raw image that is set as its picture. What the camera draws thus shows in the
 * images. The size is read just once, at start.
 */
#include "game/level/WOSRenderTextureSetup.hpp"

#include <algorithm>

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/ui/RawImage.hpp"

namespace game {

void WOSRenderTextureSetup::Reflect(engine::TypeBuilder<WOSRenderTextureSetup>& t) {
    t.Field("cam", &WOSRenderTextureSetup::cam);
    t.Field("rawImages", &WOSRenderTextureSetup::rawImages);
}

void WOSRenderTextureSetup::Start() {
    const engine::Display& display = engine().display();
    // The lower bound of 1 keeps both sides positive: a display reporting 0 x 720 gives a 1 x 720
    // texture.
    rt = std::make_shared<engine::RenderTexture>(std::max(1, display.width()), std::max(1, display.height()),
                                                 24);
    rt->Create();
    if (engine::Camera* camera = cam.get()) {
        camera->targetTexture = rt;
    } else {
        engine::Log::Error("WOSRenderTextureSetup on '" + gameObject().name() +
                           "': required 'cam' is not set");
    }
    for (const auto& handle : rawImages)
        if (engine::RawImage* image = handle.get()) image->texture = rt;
}

}  // namespace game
