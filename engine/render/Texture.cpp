/*
 * Holds an image as RGBA bytes in memory, four per pixel, row after row from the top. Each texture
 * takes a fresh id when built, and pixel writes raise its version, which lets a device cache tell
 * that its upload is stale. An empty pixel buffer means there is no CPU copy: reads then give
 * clear pixels, and SetPixel and SetPixels return without effect.
 */
#include "engine/render/Texture.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Counts up from 1; the atomic increment keeps ids distinct when textures are built on several
// threads.
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Texture::Texture(int width, int height, std::string name) : Texture(width, height, std::move(name), true) {}

// Negative sizes become 0 before the buffer is sized, since the cast to size_t would turn them
// into huge numbers. Kept pixels start as transparent black.
Texture::Texture(int width, int height, std::string name, bool keepPixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), name_(std::move(name)), id_(NextTextureId()) {
    if (keepPixels) pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, const std::string& shownPath) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Error("Image '" + shownPath + "' could not be read: " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 puts the bytes in R, G, B, A order on either endianness, the layout pixels_ uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Image '" + shownPath + "' could not be converted: " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, shownPath);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad rows, so the source steps by pitch while the destination is packed at w * 4
        // bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<ptrdiff_t>(rgba->w) * 4,
                  texture->pixels_.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    if (pixels_.empty()) return Color::clear();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // Four bytes per pixel: (2, 1) in a texture 4 wide starts at (1 * 4 + 2) * 4 = 24.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return Color::FromRgba8(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (pixels_.empty()) return;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = c.r8();
    pixels_[i + 1] = c.g8();
    pixels_[i + 2] = c.b8();
    pixels_[i + 3] = c.a8();
    ++version_;
}

std::vector<uint8_t> Texture::GetPixels(int x, int y, int w, int h) const {
    // The result has the requested size even where the block leaves the texture; those pixels stay
    // zero.
    std::vector<uint8_t> out(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4,
                             0);
    if (pixels_.empty()) return out;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int sx = x + col;
            const int sy = y + row;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
            const size_t src =
                (static_cast<size_t>(sy) * static_cast<size_t>(width_) + static_cast<size_t>(sx)) * 4;
            const size_t dst =
                (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)) * 4;
            std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(src), 4,
                        out.begin() + static_cast<ptrdiff_t>(dst));
        }
    }
    return out;
}

void Texture::SetPixels(int x, int y, int w, int h, const std::vector<uint8_t>& rgba) {
    // Input too short for w * h pixels is refused whole, so the copy below cannot read past its
    // end.
    if (pixels_.empty() || w <= 0 || h <= 0 ||
        rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int dx = x + col;
            const int dy = y + row;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            const size_t dst =
                (static_cast<size_t>(dy) * static_cast<size_t>(width_) + static_cast<size_t>(dx)) * 4;
            const size_t src =
                (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)) * 4;
            std::copy_n(rgba.begin() + static_cast<ptrdiff_t>(src), 4,
                        pixels_.begin() + static_cast<ptrdiff_t>(dst));
        }
    }
    // One bump for the whole block, where SetPixel would bump once per pixel.
    ++version_;
}

void Texture::Fill(Color c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r8();
        pixels_[i + 1] = c.g8();
        pixels_[i + 2] = c.b8();
        pixels_[i + 3] = c.a8();
    }
    ++version_;
}

}  // namespace engine
