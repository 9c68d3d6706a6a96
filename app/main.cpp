/*
 * Turns the command line into run options and hands them to a runner, whose setup callback
 * prepares the game on the engine. The option handlers store their text in locals of main, which
 * the code after parsing and the callback both read. The exit status is the runner's own when
 * nonzero, otherwise 1 for a failed export and 0 for success.
 */
#include <iostream>

#include "engine/app/Runner.hpp"
#include "engine/core/CommandLine.hpp"
#include "engine/core/Engine.hpp"
#include "game/GameSetup.hpp"
#include "game/tools/LevelStart.hpp"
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
    std::string levelId;
    commandLine.AddValue("--level", "ID",
                         "start the level whose record is levels/ID.json, as the level select does, so "
                         "its progress is stored under its own ID",
                         [&levelId](const std::string& v) -> std::string {
                             levelId = v;
                             return game::LevelStart::CheckId(v);
                         });
    if (const auto exitStatus = commandLine.Parse(argc, argv, std::cout, std::cerr)) return *exitStatus;
    engine::RunOptions options = commandLine.options();
    // A scene already named in the options wins over the level's scene, but the callback below
    // still installs the level ID.
    if (!levelId.empty() && options.scene.empty()) {
        std::string error;
        options.scene = game::LevelStart::SceneOf(options.contentDir, levelId, error);
        if (options.scene.empty()) {
            std::cerr << "pimbo: " << error << "\n";
            return 2;
        }
    }
    bool exportFailed = false;
    // Comes after the level lookup so that the exported scene replaces whichever scene was chosen
    // before.
    if (!exportScene.empty()) {
        options.headless = true;
        options.scene = exportScene;
        options.frames = 0;
    }
    engine::Runner runner(options, [&](engine::Engine& engine) {
        game::SetUpGame(engine);
        if (!levelId.empty()) game::LevelStart::Install(engine, levelId);
        if (!exportScene.empty())
            game::TilemapExport::ExportWhenLoaded(engine, exportScene, std::cout, exportFailed);
    });
    const int status = runner.Run();
    return status != 0 ? status : (exportFailed ? 1 : 0);
}
