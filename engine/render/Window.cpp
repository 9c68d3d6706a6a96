/*
 * Opens an SDL window with a renderer, hands the drawing device to the engine's Renderer and
 * itself to the Display, and withdraws both on destruction. Open builds video, window, renderer
 * and device in that order before registering them; the destructor checks what exists, so it copes
 * with an Open that stopped halfway. Sizes flow both ways: ApplyResolution requests one, and
 * RefreshSize reports the size actually obtained. EndFrame belongs after each presented frame,
 * because it drives the pacer.
 */
#include "engine/render/Window.hpp"

#include <algorithm>
#include <thread>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

namespace {

// The deadline is a point in time counted from the steady clock's epoch, not a length to wait; one
// already past returns at once.
void SleepUntilSteady(std::chrono::nanoseconds deadline) {
    // The system clock's monotonic time is the steady clock's; sleep_until wakes within a fraction of a
    // millisecond of the deadline, without spinning.
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(deadline)));
}

}  // namespace

Window::Window(Engine& engine) : engine_(engine), pacer_(Clock::System(), SleepUntilSteady) {}

Window::~Window() {
    // The watch holds a raw pointer to this window, so it goes first, before an event can reach a
    // half-destroyed object.
    SDL_DelEventWatch(&Window::OnEvent, this);
    if (window_) engine_.display().SetBackend(nullptr);
    if (Renderer* r = engine_.FindModule<Renderer>(); r && r->device() == device_.get())
        r->SetDevice(nullptr);
    // The device was built on sdlRenderer_, so it goes before it, and the SDL renderer goes before
    // its window.
    device_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::CanOpen() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL counts subsystem starts, so this balances the probe and leaves video already running
    // elsewhere untouched.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool Window::Open(const std::string& title, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window: SDL video did not start: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // A software renderer draws into the window's surface; unless told otherwise, SDL would show that
    // surface through an OpenGL texture, which loads the whole GL driver (and its threads) for a blit.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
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
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
        // Taken from the renderer SDL actually made, since vsync is a request that may not be
        // granted.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Drawing with the '") + info.name + "' renderer" +
                  (vsync_ ? ", which says it waits for the refresh" : ""));
    }
    pacer_.SetDriverClaimsVsync(vsync_);
    device_ = std::make_unique<RenderDevice>(sdlRenderer_);
    engine_.Module<Renderer>().SetDevice(device_.get());
    display.SetBackend(this);
    SDL_AddEventWatch(&Window::OnEvent, this);
    // With high DPI the output may have more pixels than the size asked for, so the display is
    // corrected right away.
    RefreshSize();
    return true;
}

void Window::RefreshSize() {
    int w = 0;
    int h = 0;
    if (sdlRenderer_ && SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0 && w > 0 && h > 0)
        engine_.display().SetSize(w, h);
    SDL_DisplayMode mode;
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0)
        refreshRate_ = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

// SDL calls watches as events are queued, whoever polls them, and ignores the result; self is the
// pointer given to SDL_AddEventWatch.
int Window::OnEvent(void* self, SDL_Event* event) {
    auto* w = static_cast<Window*>(self);
    if (event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                           event->window.event == SDL_WINDOWEVENT_RESIZED ||
                                           event->window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
        w->RefreshSize();
    return 0;
}

void Window::EndFrame() {
    if (!window_) return;
    const InputSystem* input = engine_.FindModule<InputSystem>();
    // Polling removes events from the queue, so this drains it only when the input system does
    // not; otherwise input would lose events.
    if (!input || !input->pollsSdl()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine_.RequestQuit();
        }
    }
    const int fps = engine_.application().targetFrameRate();
    // Set anew each frame, so a changed target takes effect: a target of 0 on a 144 Hz display
    // paces to 144.
    pacer_.SetRate(fps > 0 ? fps : refreshRate_);
    pacer_.FramePresented();
}

void Window::ApplyResolution(int width, int height, bool fullscreen) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Desktop full screen keeps the desktop's resolution, so width and height matter only in
    // windowed mode, once full screen has been left.
    if (!fullscreen) SDL_SetWindowSize(window_, width, height);
    RefreshSize();
}

void Window::ApplyCursor(bool visible, bool locked) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    // Relative mode hides the cursor and reports movement only, so locked overrides visible.
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

std::vector<Resolution> Window::SupportedResolutions() const {
    std::vector<Resolution> out;
    // A failed lookup is negative; max turns it into display 0.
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
    // Also reached when the mode count is an error, which is negative and skips the loop.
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
