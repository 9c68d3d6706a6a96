#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/render/DrawCommand.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

// A 4x4 texture, red on the left half and blue on the right, drawn over an 8x8 software surface with its
// corners turned by whole quarters; the colour found at each side of the picture says which way the texture
// faced.
class RenderDeviceTest : public ::testing::Test {
  protected:
    RenderDeviceTest() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        texture_ = std::make_shared<Texture>(4, 4, "red-blue");
        texture_->Fill(Color{0, 0, 1, 1});
        const std::vector<uint8_t> red{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                       255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
        texture_->SetPixels(0, 0, 2, 4, red);
    }
    ~RenderDeviceTest() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // Corners bottom-left, bottom-right, top-right, top-left of the texture, in pixels (y up).
    void Draw(const std::array<Vector2, 4>& corners) {
        RenderDevice device(renderer_);
        device.Clear(Color::black());
        DrawCommand command;
        command.texture = texture_;
        command.AddQuad(corners, Rect{0, 0, 1, 1}, Color::white());
        device.Draw(command);
        SDL_RenderPresent(renderer_);
    }
    // The red channel of the pixel at x, y (y up), and its blue channel.
    std::array<int, 2> RedBlue(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + (kSize - 1 - y) * surface_->pitch;
        const uint8_t* px = row + x * 4;
        return {px[0], px[2]};
    }

    static constexpr int kSize = 8;
    static constexpr float kS = static_cast<float>(kSize);
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<Texture> texture_;
};

const std::array<int, 2> kRed{255, 0};
const std::array<int, 2> kBlue{0, 255};

}  // namespace

TEST_F(RenderDeviceTest, AnUprightQuadShowsTheTextureAsItIs) {
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    Draw({Vector2{0, 0}, Vector2{kS, 0}, Vector2{kS, kS}, Vector2{0, kS}});
    EXPECT_EQ(RedBlue(1, 4), kRed);
    EXPECT_EQ(RedBlue(6, 4), kBlue);
}

TEST_F(RenderDeviceTest, AQuadTurnedAQuarterShowsTheTextureTurned) {
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    // Turned a quarter anticlockwise: the texture's left edge lies along the bottom.
    Draw({Vector2{kS, 0}, Vector2{kS, kS}, Vector2{0, kS}, Vector2{0, 0}});
    EXPECT_EQ(RedBlue(4, 1), kRed);
    EXPECT_EQ(RedBlue(4, 6), kBlue);
    // And a quarter clockwise: the left edge lies along the top.
    Draw({Vector2{0, kS}, Vector2{0, 0}, Vector2{kS, 0}, Vector2{kS, kS}});
    EXPECT_EQ(RedBlue(4, 6), kRed);
    EXPECT_EQ(RedBlue(4, 1), kBlue);
}
