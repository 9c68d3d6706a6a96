#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/RunOptions.hpp"

namespace engine {

class Engine;
class Window;
struct EngineConfig;

// Runs the game as the program does: makes the engine, loads the start scene, steps frames until the game
// quits or the frame count is reached, then shuts down.
class Runner {
  public:
    // Called once the engine exists, before any scene loads (the game registers its types here).
    using Setup = std::function<void(Engine&)>;

    explicit Runner(RunOptions options, Setup setup = {});
    ~Runner();

    // The program's exit status: 0 after a run, 1 when the engine could not start its scene, 2 when the
    // input script is malformed (nothing runs then).
    int Run();

  private:
    EngineConfig MakeConfig() const;
    std::string StartScene(const Engine& engine) const;
    void RunLoop(Engine& engine);

    RunOptions options_;
    Setup setup_;
    bool windowed_ = false;
    std::unique_ptr<Window> window_;
};

}  // namespace engine
