/*
 * Keeps the display settings and passes size and cursor changes on to a backend when there is one.
 * The stored values are updated before the backend is called, so a backend that reads them back
 * sees the new state. Quality levels stay inside this class: a list of names and an index into it.
 */
#include "engine/core/Display.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace engine {

void Display::SetFullScreen(bool fullscreen) {
    SetResolution(width_, height_, fullscreen);
}

void Display::SetResolution(int width, int height, bool fullscreen) {
    // A size of 0 or less drops the whole request, the full-screen flag included.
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

bool Display::LoadQualityLevels(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file yields a discarded value, which is not an
    // object and so ends in the error below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const auto levels = j.is_object() ? j.find("levels") : j.end();
    std::vector<std::string> names;
    if (levels != j.end() && levels->is_array()) {
        for (const auto& n : *levels) {
            // Entries that are not strings are skipped and do not count: in ["Low", 3, "High"]
            // index 1 is "High".
            if (n.is_string()) names.push_back(n.get<std::string>());
        }
    }
    if (names.empty()) {
        Log::Error("Quality levels " + file.string() + " are not valid: expected {\"levels\": [names]}");
        return false;
    }
    // Replaced before the level is set, because SetQualityLevel clamps against this list. Without
    // a whole-number default the last level is chosen.
    qualityNames_ = std::move(names);
    const auto level = j.find("default");
    SetQualityLevel(level != j.end() && level->is_number_integer()
                        ? level->get<int>()
                        : static_cast<int>(qualityNames_.size()) - 1);
    return true;
}

void Display::SetQualityLevel(int level) {
    // With no names the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With three names, 7 becomes 2 and -4 becomes 0.
    if (qualityNames_.empty()) return;
    quality_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

void Display::SetCursor(bool visible, bool locked) {
    cursorVisible_ = visible;
    cursorLocked_ = locked;
    if (backend_) backend_->ApplyCursor(visible, locked);
}

}  // namespace engine
