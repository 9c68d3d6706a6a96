#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "engine/core/Color.hpp"
#include "engine/render/DrawCommand.hpp"

namespace engine {

// Draws commands on one SDL_Renderer (a window's, or a software renderer over a surface for screenshots).
// Keeps one SDL texture per engine texture and uploads again when the pixels change.
class RenderDevice {
  public:
    // Does not own the SDL renderer.
    explicit RenderDevice(SDL_Renderer* renderer);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // Size of the current target in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    // nullptr: the window (or surface). False with a log line when the target cannot be made.
    bool SetTarget(const std::shared_ptr<const Texture>& renderTexture);
    void Clear(Color color);
    // Vertex positions in target pixels with y up.
    void Draw(const DrawCommand& command);
    void Present();
    // Drops device textures whose engine texture is gone.
    void Prune();

  private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
    };
    SDL_Texture* Upload(const std::shared_ptr<const Texture>& texture);
    void RefreshSize();

    SDL_Renderer* renderer_;
    // Only SDL's software renderer draws quarter-turned quads upright; see NudgeQuarterTurnedQuads.
    bool software_ = false;
    int width_ = 0;
    int height_ = 0;
    std::unordered_map<uint64_t, Entry> textures_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace engine
