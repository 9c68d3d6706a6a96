#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Tilemap;
}

namespace game {

// Developer tool on a tilemap object: Empacar composes every cell's sprite into one RGBA image, ExportarPng
// writes it to "<data folder>/Exported Tilemaps/<name>.png". Nothing in the game calls it; a developer runs
// it by hand (`pimbo --export-tilemaps SCENE`).
class TilemapToPng : public engine::Component {
  public:
    // The composed picture: RGBA, rows from the bottom.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };

    engine::Handle<engine::Tilemap> tm;
    // Cell bounds found so far; they only grow over repeated runs.
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    bool hasBounds = false;
    std::optional<Image> ImagenLista;

    static void Reflect(engine::TypeBuilder<TilemapToPng>& t);

    // False, with a log line, when the map has no tile to compose.
    bool Empacar();
    // The written file; none, with a log line, when there is no composed image, the name is not a plain
    // file name or the file cannot be written.
    std::optional<std::filesystem::path> ExportarPng(const std::string& nombre);

    static std::filesystem::path ExportFolder(const std::filesystem::path& dataPath);
    // A name that stays inside the export folder: not empty, no separators, not "." or "..".
    static bool IsPlainName(const std::string& name);
};

}  // namespace game
