#include "engine/render/Window.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

Window::Window(Engine& engine) : engine_(engine) {}

Window::~Window() {
    SDL_DelEventWatch(&Window::OnEvent, this);
    if (window_) engine_.display().SetBackend(nullptr);
    if (Renderer* r = engine_.FindModule<Renderer>(); r && r->device() == device_.get())
        r->SetDevice(nullptr);
    device_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::CanOpen() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool Window::Open(const std::string& title, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window: SDL video did not start: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    Display& display = engine_.display();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (display.fullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, display.width(),
                               display.height(), flags);
    if (!window_) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!sdlRenderer_) {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!sdlRenderer_) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    device_ = std::make_unique<RenderDevice>(sdlRenderer_);
    engine_.Module<Renderer>().SetDevice(device_.get());
    display.SetBackend(this);
    SDL_AddEventWatch(&Window::OnEvent, this);
    RefreshSize();
    lastFrameTicks_ = SDL_GetPerformanceCounter();
    return true;
}

void Window::RefreshSize() {
    int w = 0;
    int h = 0;
    if (sdlRenderer_ && SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0 && w > 0 && h > 0)
        engine_.display().SetSize(w, h);
}

int Window::OnEvent(void* self, SDL_Event* event) {
    auto* w = static_cast<Window*>(self);
    if (event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                           event->window.event == SDL_WINDOWEVENT_RESIZED))
        w->RefreshSize();
    return 0;
}

void Window::EndFrame() {
    if (!window_) return;
    const InputSystem* input = engine_.FindModule<InputSystem>();
    if (!input || !input->pollsSdl()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine_.RequestQuit();
        }
    }
    const int fps = engine_.application().targetFrameRate();
    const int target = fps > 0 ? fps : (vsync_ ? 0 : 60);
    if (target > 0) {
        const double frame = 1.0 / target;
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameTicks_) / freq;
        if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    }
    lastFrameTicks_ = SDL_GetPerformanceCounter();
}

void Window::ApplyResolution(int width, int height, bool fullscreen) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen) SDL_SetWindowSize(window_, width, height);
    RefreshSize();
}

void Window::ApplyCursor(bool visible, bool locked) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

std::vector<Resolution> Window::SupportedResolutions() const {
    std::vector<Resolution> out;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const Resolution r{mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    // SDL lists the largest first; the game wants them smallest first.
    std::reverse(out.begin(), out.end());
    if (out.empty()) out.push_back(CurrentDisplayResolution());
    return out;
}

Resolution Window::CurrentDisplayResolution() const {
    SDL_DisplayMode mode;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0)
        return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
    return {engine_.display().width(), engine_.display().height(), 60};
}

}  // namespace engine
