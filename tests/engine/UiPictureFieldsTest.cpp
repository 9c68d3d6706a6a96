/*
 * Builds two objects from inline JSON and checks that the asset paths in their fields become a
 * loaded sprite and a loaded texture. The log capture is created before the engine and stays alive
 * through the build, so a warning about an unknown field would be caught at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"

using namespace engine;

// Scene data names the picture of an image (a sprite) and of a raw image (a whole texture).
TEST(UiPictureFields, ImageSpriteAndRawImageTextureComeFromSceneData) {
    LogCapture log;
    Engine e(EngineConfig{PIMBO_CONTENT_DIR, {}, true});
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "Icon", "components": [{"type": "Image",
            "fields": {"sprite": "sprites/coin.json#spin_0", "type": "Sliced"}}]},
        {"id": 2, "name": "Badge", "components": [{"type": "RawImage",
            "fields": {"texture": "sprites/coin.png"}}]}]})");
    const auto roots = SceneLoader::Build(e, scene, "inline", nullptr);
    ASSERT_EQ(roots.size(), 2u);
    const Image* image = roots[0]->GetComponent<Image>();
    ASSERT_TRUE(image->sprite);
    // The part of the path after the # picks one named sprite from the sheet's JSON.
    EXPECT_EQ(image->sprite->name(), "spin_0");
    EXPECT_EQ(image->type, Image::Type::Sliced);
    const RawImage* raw = roots[1]->GetComponent<RawImage>();
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->width(), 64);  // the whole coin sheet
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "has no field"));
}
