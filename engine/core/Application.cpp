/*
 * Answers application queries and passes requests on, quitting to the engine and web addresses to
 * SDL after a check.
 */
#include "engine/core/Application.hpp"

#include <SDL.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

Application::Application(Engine& engine, std::filesystem::path dataPath)
    : engine_(engine), dataPath_(std::move(dataPath)), openUrlEnabled_(!engine.config().headless) {}

std::string Application::version() const { return PIMBO_VERSION; }

bool Application::IsWebAddress(const std::string& url) {
    auto starts = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!(starts("http://") || starts("https://"))) return false;
    for (char c : url) {
        // The cast keeps bytes above 0x7f from counting as negative, so UTF-8 text passes.
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    }
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    // Recorded before the switch is tested, so a disabled run still shows what was asked for and
    // reports success.
    lastOpened_ = url;
    if (!openUrlEnabled_) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::Quit() { engine_.RequestQuit(); }

}  // namespace engine
