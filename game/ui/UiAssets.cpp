/*
 * Registers the loader that builds a LevelInfo from a path; it captures the engine by reference,
 * not by copy.
 */
#include "game/ui/UiAssets.hpp"

#include "engine/core/Engine.hpp"
#include "game/ui/LevelInfo.hpp"

namespace game {

void RegisterUiAssets(engine::Engine& engine) {
    engine.assets().RegisterLoader<LevelInfo>(
        [&engine](const std::filesystem::path& full, const std::string& path) {
            return LevelInfo::LoadFile(engine, full, path);
        });
}

}  // namespace game
