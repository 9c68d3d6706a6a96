#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "EngineTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"

using namespace engine;

// The showcase scene drawn with the software renderer is a real picture: many colours, not one.
TEST(Screenshot, ShowcaseSceneIsNotBlank) {
    Engine e(EngineConfig{PIMBO_CONTENT_DIR, {}, true});
    ASSERT_TRUE(e.LoadSceneNow("Showcase"));
    Renderer& r = e.Module<Renderer>();
    r.SetCaptureEnabled(true);
    e.RunFrames(30, 1.0f / 60.0f);
    // A folder of this run's own, so test runs side by side never overwrite each other's picture.
    const enginetest::TempDir dir("screenshot");
    const auto file = dir.path() / "showcase.png";
    ASSERT_TRUE(r.SaveScreenshot(file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    std::set<uint32_t> colours;
    const auto* px = static_cast<const uint32_t*>(rgba->pixels);
    for (int i = 0; i < rgba->w * rgba->h; i += 7) colours.insert(px[i]);
    SDL_FreeSurface(rgba);
    EXPECT_GT(colours.size(), 20u);
}
