#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/FieldSet.hpp"
#include "game/ui/PimboMoves.hpp"
#include "game/ui/PimboType.hpp"

namespace engine {
class AudioClip;
class Engine;
class Sprite;
}  // namespace engine

namespace game {

// What describes one level: its identifier, scene, video, starting lives and what the intro card shows.
// Authored as a data file per level (content/levels/); read-only at run time.
struct LevelInfo {
    std::string levelID;
    // Empty: the level is not available.
    std::string levelScene;
    std::string videoYear;
    // Empty: no link.
    std::string videoLink;
    int lives = 0;
    bool beta = false;
    PimboType pimboType = PimboType::Normal;
    PimboMoves pimboMoves = PimboMoves::None;
    // Beside the lives count on the intro card.
    std::shared_ptr<const engine::Sprite> xImage;
    // The icon of the level's condition on the intro card.
    std::shared_ptr<const engine::Sprite> conditionIconImage;
    // Played when the intro card starts the level.
    std::shared_ptr<const engine::AudioClip> transitionAudio;

    static void Reflect(engine::FieldSet<LevelInfo>& f);

    // Reads a record file; nullptr with a log line naming the file and the reason.
    static std::shared_ptr<LevelInfo> LoadFile(engine::Engine& engine, const std::filesystem::path& fullPath,
                                               const std::string& shownPath);
};

}  // namespace game
