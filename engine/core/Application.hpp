#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Engine;

// The application: platform queries, version, data folder, web addresses and quitting.
class Application {
public:
    explicit Application(Engine& engine, std::filesystem::path dataPath);

    // All false on the desktop; settable for tests.
    bool isMobilePlatform() const { return mobile_; }
    bool isAndroid() const { return android_; }
    bool isWebPlayer() const { return web_; }
    void SetPlatform(bool mobile, bool android, bool web) {
        mobile_ = mobile;
        android_ = android;
        web_ = web;
    }

    std::string version() const;
    const std::filesystem::path& dataPath() const { return dataPath_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Only http:// and https:// addresses are opened; anything else is refused with a log line.
    bool OpenURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    // The last address handed to the system browser (tests, headless runs).
    const std::string& lastOpenedUrl() const { return lastOpened_; }
    void SetOpenUrlEnabled(bool enabled) { openUrlEnabled_ = enabled; }

    // Effective at the end of the frame.
    void Quit();

private:
    Engine& engine_;
    std::filesystem::path dataPath_;
    bool mobile_ = false;
    bool android_ = false;
    bool web_ = false;
    int targetFrameRate_ = -1;
    std::string lastOpened_;
    bool openUrlEnabled_ = false;
};

}  // namespace engine
