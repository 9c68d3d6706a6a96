#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// `pimbo --level ID`: starts a level as the level select does, with its record content/levels/ID.json in
// place, so that the level's progress is stored under its own ID rather than the test record's.
class LevelStart {
  public:
    // Empty when `id` can name a record file; otherwise why not. Only letters, digits, '-' and '_', so the
    // word cannot reach outside the records folder.
    static std::string CheckId(const std::string& id);
    // The scene the record names, or empty with the reason in `error`.
    static std::string SceneOf(const std::filesystem::path& contentDir, const std::string& id,
                               std::string& error);
    // Puts the record in place for the level manager; false (with a log line) when it cannot be read.
    static bool Install(engine::Engine& engine, const std::string& id);
    static std::string RecordPath(const std::string& id);
};

}  // namespace game
