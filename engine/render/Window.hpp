#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Display.hpp"
#include "engine/render/FramePacer.hpp"

namespace engine {

class Engine;
class RenderDevice;

// The game's window: an SDL window with an SDL_Renderer (accelerated with vsync where there is one,
// software otherwise) that the renderer draws the frames on. It carries out the display's changes
// (resolution, full screen, cursor) and paces frames to the application's target frame rate, or to the
// display's refresh rate when the game sets none.
class Window : public DisplayBackend {
  public:
    explicit Window(Engine& engine);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when SDL's video can start (a display, or the offscreen/dummy drivers).
    static bool CanOpen();
    // Opens at the display's size; false with a log line.
    bool Open(const std::string& title, bool vsync = true);
    bool isOpen() const { return window_ != nullptr; }
    bool vsync() const { return vsync_; }

    // After each frame: handles window events when nobody else polls them, then waits out the rest of
    // the frame unless the driver's presents have been seen to wait for the refresh.
    void EndFrame();
    // The display's refresh rate, 60 when SDL does not know it.
    int refreshRate() const { return refreshRate_; }

    // --- DisplayBackend ---
    void ApplyResolution(int width, int height, bool fullscreen) override;
    void ApplyCursor(bool visible, bool locked) override;
    std::vector<Resolution> SupportedResolutions() const override;
    Resolution CurrentDisplayResolution() const override;

  private:
    static int OnEvent(void* self, SDL_Event* event);
    void RefreshSize();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    bool vsync_ = false;
    bool videoStarted_ = false;
    int refreshRate_ = 60;
    FramePacer pacer_;
};

}  // namespace engine
