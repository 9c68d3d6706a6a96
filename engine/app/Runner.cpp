/*
 * Takes the program from its options to an exit status. The constructor settles whether to use a
 * window, Run builds the engine and applies the options in a fixed order before loading the scene,
 * and RunLoop steps frames until a quit or a limit. The engine is local to Run while the window is
 * a member built from it, so Run releases the window itself on its way out.
 */
#include "engine/app/Runner.hpp"

#include <SDL.h>

#include <iostream>
#include <memory>

#include "engine/app/FrameClock.hpp"
#include "engine/app/FrameStats.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StateDump.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"

namespace engine {
namespace {

std::filesystem::path UserPrefsFolder() {
    // SDL allocates this string and expects SDL_free, hence the custom deleter.
    std::unique_ptr<char, void (*)(void*)> path(SDL_GetPrefPath("Pimbo", "Pimbo"), SDL_free);
    if (!path) {
        Log::Warning(std::string("No user preference folder (") + SDL_GetError() +
                     "); preferences stay in memory");
        return {};
    }
    return std::filesystem::path(path.get());
}

bool IsSceneFile(const std::string& scene) {
    return std::filesystem::path(scene).extension() == ".json";
}

}  // namespace

Runner::Runner(RunOptions options, Setup setup) : options_(std::move(options)), setup_(std::move(setup)) {
    // --- Window: the presentation module says here whether it can open a window. ---
    const bool windowAvailable = !options_.headless && Window::CanOpen();
    // Decided before the engine exists, because MakeConfig derives the headless setting from it.
    windowed_ = !options_.headless && windowAvailable;
    if (!options_.headless && !windowed_) Log::Info("No display for a window; running headless");
}

// Defined here, where Window is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
Runner::~Runner() = default;

EngineConfig Runner::MakeConfig() const {
    EngineConfig config;
    config.contentDir = options_.contentDir;
    config.prefsDir = options_.prefsDir.empty() ? UserPrefsFolder() : options_.prefsDir;
    config.headless = !windowed_;
    return config;
}

// An empty result means there is nothing to start, and Run then returns 1. A name without the
// .json extension is passed on unchanged.
std::string Runner::StartScene(const Engine& engine) const {
    if (options_.scene.empty()) {
        const std::string first = engine.scenes().NameOfBuildIndex(0);
        if (first.empty())
            Log::Error("No scene to start: the scene build list of " + options_.contentDir.string() +
                       " is empty");
        return first;
    }
    // A scene file given on the command line is relative to where the program was started.
    if (IsSceneFile(options_.scene)) return std::filesystem::absolute(options_.scene).string();
    return options_.scene;
}

int Runner::Run() {
    std::optional<InputScript> script;
    // The script is read before the engine is made, so a malformed one ends the run with nothing
    // started.
    if (!options_.inputScript.empty()) {
        std::string error;
        script = InputScript::LoadFile(options_.inputScript, &error);
        if (!script) {
            Log::Error("Input script " + options_.inputScript.string() + ": " + error);
            return 2;
        }
    }
    Engine engine(MakeConfig());
    // Seeding comes before the setup callback, so random numbers drawn there repeat as well.
    if (options_.seed) engine.random().Seed(*options_.seed);
    if (setup_) setup_(engine);
    engine.Module<StateDump>().SetFile(options_.dumpState);
    // --- Window: the presentation module opens the window here (when windowed_). ---
    if (windowed_) {
        window_ = std::make_unique<Window>(engine);
        // A window that fails to open is dropped and the run goes on without one.
        if (!window_->Open("Pimbo")) window_.reset();
    }
    // Capture is switched on before the first frame, as the screenshot is saved only after the
    // loop.
    if (!options_.screenshot.empty()) engine.Module<Renderer>().SetCaptureEnabled(true);
    // --- Input script: the input module loads the scripted input here. ---
    InputSystem& input = engine.Module<InputSystem>();
    if (script) input.SetScript(std::move(*script));
    const std::string scene = StartScene(engine);
    if (scene.empty() || !engine.LoadSceneNow(scene)) {
        window_.reset();
        return 1;
    }
    RunLoop(engine);
    int status = 0;
    // Saved while the engine is still up; a failed save also makes the status 1.
    if (!options_.screenshot.empty() && !engine.Module<Renderer>().SaveScreenshot(options_.screenshot))
        status = 1;
    engine.Shutdown();
    window_.reset();
    return status;
}

void Runner::RunLoop(Engine& engine) {
    const Clock& clock = Clock::System();
    // Asks for the window itself, not windowed_, since opening it may have failed; such a run gets
    // the fixed frame time.
    FrameClock frameClock =
        FrameClock::ForRun(clock, window_ != nullptr, options_.frameTime, options_.frameTimeGiven);
    FrameStats stats;
    stats.Start(clock.Monotonic());
    const auto benchTime = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(options_.benchSeconds.value_or(0.0)));
    for (long long frame = 0; !engine.hasQuit(); ++frame) {
        // The limit is tested before the frame runs: 3 runs frames 0, 1 and 2, and 0 runs none.
        if (options_.frames && frame >= *options_.frames) break;
        // Elapsed time reaches to the end of the last frame, so the frame that crosses the limit
        // is completed and counted.
        if (options_.benchSeconds && stats.elapsed() >= benchTime) break;
        // --- Input script: this frame's scripted input is fed here, before the frame runs. ---
        engine.Frame(frameClock.NextDelta(engine.time().maximumDeltaTime()));
        // --- Window: present the frame, pump window events and pace to the target frame rate here. ---
        if (window_) window_->EndFrame();
        // Stamped after EndFrame, so presenting and pacing count toward the frame time.
        stats.FrameEnded(clock.Monotonic());
    }
    if (options_.benchSeconds) std::cout << stats.Line() << std::endl;
}

}  // namespace engine
