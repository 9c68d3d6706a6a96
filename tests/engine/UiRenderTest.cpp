#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "engine/render/DrawCommand.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RendererUiBackend.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

}  // namespace

// Drawn with the software renderer: canvases over the world, later siblings over earlier ones, and a
// raw image whose texture rectangle runs past the edge repeating its picture.
TEST(UiRender, CanvasesReachTheScreenThroughTheRenderer) {
    UiTestScene ui(200, 100);
    Renderer& r = ui.engine.Module<Renderer>();
    r.SetCaptureEnabled(true);
    auto* back = ui.Element("Back", {0, 0}, {200, 100}).AddComponent<Image>();
    back->color = Color::red();
    auto texture = std::make_shared<Texture>(2, 1);
    texture->SetPixel(0, 0, Color::green());
    texture->SetPixel(1, 0, Color::blue());
    auto& rawObject = ui.Element("Raw", {50, 0}, {100, 100});
    auto* raw = rawObject.AddComponent<RawImage>();
    raw->texture = texture;
    raw->uvRect = Rect(0.5f, 0.0f, 1.0f, 1.0f);  // blue, then green from the next copy
    ui.Element("Label", {-50, 0}, {100, 100}).AddComponent<Text>()->text = "UI";
    ui.Step();
    auto frame = r.RenderLastFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Near(frame->GetPixel(10, 50), Color::red()));
    EXPECT_TRUE(Near(frame->GetPixel(120, 50), Color::blue()));
    EXPECT_TRUE(Near(frame->GetPixel(180, 50), Color::green()));
}

TEST(UiRender, RepeatingTextureRectangleIsCutAtTheTextureEdges) {
    DrawCommand cmd;
    const std::array<Vector2, 4> corners{Vector2{0, 0}, Vector2{0, 10}, Vector2{30, 10}, Vector2{30, 0}};
    RendererUiBackend::AddRepeatingQuad(cmd, corners, Rect(2.25f, 0.0f, 1.5f, 1.0f), Color::white());
    // 0.25..1 of one copy and 0..0.75 of the next: two quads meeting half way, at x = 15.
    ASSERT_EQ(cmd.vertices.size(), 8u);
    EXPECT_NEAR(cmd.vertices[1].position.x, 15.0f, 1e-4f);
    EXPECT_NEAR(cmd.vertices[0].uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(cmd.vertices[5].uv.x, 0.75f, 1e-5f);
    DrawCommand plain;
    RendererUiBackend::AddRepeatingQuad(plain, corners, Rect(0, 0, 1, 1), Color::white());
    EXPECT_EQ(plain.vertices.size(), 4u);
}
