/*
 * ExportWhenLoaded waits for a scene load and then calls ExportLoaded, which runs TilemapToPng on
 * each tilemap: compose first, then write under a name unique within the run. Progress goes to the
 * given stream, and the list of written files decides whether the run counts as failed.
 */
#include "game/tools/TilemapExport.hpp"

#include <set>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Tilemap.hpp"
#include "game/tools/TilemapToPng.hpp"

namespace game {
namespace {

// A scene path ("content/scenes/X.json") exports under its bare name.
std::string BaseName(const std::string& scene) {
    return std::filesystem::path(scene).stem().string();
}

}  // namespace

std::vector<std::filesystem::path> TilemapExport::ExportLoaded(engine::Engine& engine,
                                                               const std::string& sceneName,
                                                               std::ostream& out) {
    std::vector<std::filesystem::path> written;
    std::set<std::string> used;
    const std::vector<engine::Tilemap*> maps = engine.FindObjectsOfType<engine::Tilemap>();
    if (maps.empty()) out << "no tilemap in " << sceneName << ", nothing to export\n";
    for (engine::Tilemap* map : maps) {
        engine::GameObject& go = map->gameObject();
        TilemapToPng* tool = go.GetComponent<TilemapToPng>();
        if (!tool) tool = go.AddComponent<TilemapToPng>();
        std::string name = BaseName(sceneName) + "_" + go.name();
        // Objects may share a name, and a repeated file name would overwrite the earlier picture.
        // Three objects named Ground in scene X get X_Ground, X_Ground_2 and X_Ground_3.
        for (int n = 2; used.count(name) != 0; ++n)
            name = BaseName(sceneName) + "_" + go.name() + "_" + std::to_string(n);
        used.insert(name);
        // The name is already taken at this point, so an empty map still uses up its number.
        if (!tool->Empacar()) {
            out << go.name() << ": nothing to export\n";
            continue;
        }
        if (auto file = tool->ExportarPng(name)) {
            out << file->string() << "\n";
            written.push_back(*file);
        }
    }
    return written;
}

void TilemapExport::ExportWhenLoaded(engine::Engine& engine, std::string sceneName, std::ostream& out,
                                     bool& failed) {
    // Failure is assumed from the start, so a scene that never loads also counts as failed.
    failed = true;
    // The flag is shared because it must outlive this call and be seen by every copy of the
    // callback. Later loads find it set and do nothing.
    auto done = std::make_shared<bool>(false);
    // The engine, stream and result are captured by reference, so they must live until the load
    // has been reported.
    engine.scenes().SubscribeLoaded([&engine, sceneName, &out, &failed, done](const std::string&) {
        if (*done) return;
        *done = true;
        failed = ExportLoaded(engine, sceneName, out).empty();
    });
}

}  // namespace game
