#include <iostream>

#include "engine/app/Runner.hpp"
#include "engine/core/CommandLine.hpp"
#include "engine/core/Engine.hpp"
#include "game/GameSetup.hpp"
#include "game/tools/TilemapExport.hpp"

int main(int argc, char** argv) {
    engine::CommandLine commandLine(PIMBO_DEFAULT_CONTENT);
    std::string exportScene;
    commandLine.AddValue(
        "--export-tilemaps", "SCENE",
        "write each tilemap of SCENE as a PNG into \"Exported Tilemaps\" in the data folder, "
        "print each file's path, then quit",
        [&exportScene](const std::string& v) -> std::string {
            if (v.empty()) return "--export-tilemaps needs a scene name or file";
            exportScene = v;
            return {};
        });
    if (const auto exitStatus = commandLine.Parse(argc, argv, std::cout, std::cerr)) return *exitStatus;
    engine::RunOptions options = commandLine.options();
    bool exportFailed = false;
    if (!exportScene.empty()) {
        options.headless = true;
        options.scene = exportScene;
        options.frames = 0;
    }
    engine::Runner runner(options, [&](engine::Engine& engine) {
        game::SetUpGame(engine);
        if (!exportScene.empty())
            game::TilemapExport::ExportWhenLoaded(engine, exportScene, std::cout, exportFailed);
    });
    const int status = runner.Run();
    return status != 0 ? status : (exportFailed ? 1 : 0);
}
