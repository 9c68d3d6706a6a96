#include "engine/core/Display.hpp"

#include <algorithm>

namespace engine {

void Display::SetFullScreen(bool fullscreen) { SetResolution(width_, height_, fullscreen); }

void Display::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    fullScreen_ = fullscreen;
    if (backend_) backend_->ApplyResolution(width, height, fullscreen);
}

std::vector<Resolution> Display::resolutions() const {
    return backend_ ? backend_->SupportedResolutions() : headlessResolutions_;
}

Resolution Display::currentResolution() const {
    return backend_ ? backend_->CurrentDisplayResolution() : Resolution{width_, height_, 60};
}

void Display::SetQualityLevel(int level) {
    if (qualityNames_.empty()) return;
    quality_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

void Display::SetCursor(bool visible, bool locked) {
    cursorVisible_ = visible;
    cursorLocked_ = locked;
    if (backend_) backend_->ApplyCursor(visible, locked);
}

}  // namespace engine
