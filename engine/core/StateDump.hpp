#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/EngineModule.hpp"

namespace engine {

// A JSON picture of the running scene (active scene, frame count, every object with its components),
// for checking program runs. As a module it writes the picture to a file when the engine quits.
class StateDump : public EngineModule {
  public:
    explicit StateDump(Engine& engine) : EngineModule(engine) {}

    static nlohmann::ordered_json Capture(const Engine& engine);
    // False, with a log line, when the file cannot be written.
    static bool Write(const Engine& engine, const std::filesystem::path& file);

    // Where the picture goes at quit; empty: nowhere.
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }
    int order() const override { return 1000; }
    void BeforeQuit() override;

  private:
    std::filesystem::path file_;
};

}  // namespace engine
