#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.hpp"

namespace engine {

// A JSON picture of the running scene (active scene, frame count, every object with its components),
// for checking program runs. As a module it writes the picture to a file when the engine quits.
class StateDump : public EngineModule {
  public:
    // A part of the picture another layer adds under its own key (the game's run state, for example).
    using Section = std::function<nlohmann::ordered_json(const Engine&)>;

    explicit StateDump(Engine& engine) : EngineModule(engine) {}

    // Sections are written after the engine's own keys, in the order they were added; a key added again
    // replaces the earlier section.
    void AddSection(const std::string& key, Section section);

    static nlohmann::ordered_json Capture(const Engine& engine);
    // False, with a log line, when the file cannot be written.
    static bool Write(const Engine& engine, const std::filesystem::path& file);

    // Where the picture goes at quit; empty: nowhere.
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }
    int order() const override { return 1000; }
    void BeforeQuit() override;

  private:
    std::filesystem::path file_;
    std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace engine
