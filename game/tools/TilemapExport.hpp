#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// `pimbo --export-tilemaps SCENE`: once SCENE has loaded, every tilemap in it is written as
// "<SCENE>_<object>.png" into the export folder, and each file's path is printed.
class TilemapExport {
  public:
    // Exports the tilemaps of the scene that is loaded now; the written files, in scene order.
    static std::vector<std::filesystem::path> ExportLoaded(engine::Engine& engine,
                                                           const std::string& sceneName, std::ostream& out);
    // Exports when the scene loads (once); `failed` turns true when the scene had nothing written.
    static void ExportWhenLoaded(engine::Engine& engine, std::string sceneName, std::ostream& out,
                                 bool& failed);
};

}  // namespace game
