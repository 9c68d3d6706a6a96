#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

// What the window side does when the game changes the display; the presentation layer provides it.
class DisplayBackend {
  public:
    virtual ~DisplayBackend() = default;
    virtual void ApplyResolution(int width, int height, bool fullscreen) = 0;
    virtual void ApplyCursor(bool visible, bool locked) = 0;
    virtual std::vector<Resolution> SupportedResolutions() const = 0;
    virtual Resolution CurrentDisplayResolution() const = 0;
};

// Screen size, resolutions, full screen, graphics quality levels and the cursor. Without a backend
// (headless) it keeps the values it was given.
class Display {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullscreen);
    void SetResolution(int width, int height, bool fullscreen);
    // Set by the window when its size changes.
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    std::vector<Resolution> resolutions() const;
    Resolution currentResolution() const;

    // Reads {"levels": ["Low", "Medium", "High"], "default": 2}; false (logged) when the file does not fit.
    bool LoadQualityLevels(const std::filesystem::path& file);
    const std::vector<std::string>& qualityNames() const { return qualityNames_; }
    void SetQualityNames(std::vector<std::string> names) { qualityNames_ = std::move(names); }
    int qualityLevel() const { return quality_; }
    void SetQualityLevel(int level);

    bool cursorVisible() const { return cursorVisible_; }
    bool cursorLocked() const { return cursorLocked_; }
    void SetCursor(bool visible, bool locked);

    void SetBackend(DisplayBackend* backend) { backend_ = backend; }
    void SetHeadlessResolutions(std::vector<Resolution> list) { headlessResolutions_ = std::move(list); }

  private:
    DisplayBackend* backend_ = nullptr;
    int width_ = 1280;
    int height_ = 720;
    bool fullScreen_ = false;
    std::vector<std::string> qualityNames_{"Low", "Medium", "High"};
    int quality_ = 2;
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
    std::vector<Resolution> headlessResolutions_{{1280, 720, 60}, {1920, 1080, 60}};
};

}  // namespace engine
