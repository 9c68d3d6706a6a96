/*
 * Export takes two calls in order: Empacar measures the map, composes the tiles and leaves the
 * picture in ImagenLista, then ExportarPng takes it out, encodes it and writes the file. The tiles
 * form a plain grid, so one tile size holds for the whole picture. The canvas runs from the bottom
 * up like the cell rows, while tile pixels arrive from the top down and are turned over while
 * copying.
 */
#include "game/tools/TilemapToPng.hpp"

#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PngWriter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Tilemap.hpp"

namespace game {
namespace {

struct TileSize {
    int w = 0;
    int h = 0;
};

// The rectangle's sides are cut to whole pixels, as the canvas is laid out in integers.
TileSize SizeOf(const engine::Sprite& sprite) {
    const engine::Rect r = sprite.textureRect();
    return {static_cast<int>(r.width), static_cast<int>(r.height)};
}

// Writes a tile's pixels (texture rows from the top) into the bottom-up canvas with its bottom-left corner
// at pixel (px, py).
void CopyTile(const engine::Sprite& sprite, TileSize size, int px, int py, TilemapToPng::Image& canvas) {
    const engine::Rect r = sprite.textureRect();
    const std::vector<uint8_t> block =
        sprite.texture()->GetPixels(static_cast<int>(r.x), static_cast<int>(r.y), size.w, size.h);
    // A block of unexpected length, such as an empty one, is dropped, since the row copies below
    // would read past its end. The cell then stays transparent.
    if (block.size() != static_cast<size_t>(size.w) * static_cast<size_t>(size.h) * 4) return;
    for (int row = 0; row < size.h; ++row) {
        // Turns the rows over: with a height of 16 and py = 32, the top row 0 goes to canvas row
        // 47 and row 15 goes to 32.
        const int canvasRow = py + size.h - 1 - row;
        const size_t from = static_cast<size_t>(row) * static_cast<size_t>(size.w) * 4;
        // Four bytes per pixel. The casts come before the products, so offsets in a large canvas
        // are not computed in int.
        const size_t to =
            (static_cast<size_t>(canvasRow) * static_cast<size_t>(canvas.width) + static_cast<size_t>(px)) *
            4;
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(from), static_cast<size_t>(size.w) * 4,
                    canvas.pixels.begin() + static_cast<std::ptrdiff_t>(to));
    }
}

}  // namespace

void TilemapToPng::Reflect(engine::TypeBuilder<TilemapToPng>& t) {
    t.Field("minX", &TilemapToPng::minX);
    t.Field("maxX", &TilemapToPng::maxX);
    t.Field("minY", &TilemapToPng::minY);
    t.Field("maxY", &TilemapToPng::maxY);
}

bool TilemapToPng::Empacar() {
    tm = engine::HandleOf(GetComponent<engine::Tilemap>());
    const engine::Tilemap* map = tm.get();
    if (!map) {
        engine::Log::Error(ToString() + ": no Tilemap on its object; nothing to export");
        return false;
    }
    const std::optional<engine::Tilemap::CellArea> used = map->UsedCells();
    if (!used) {
        engine::Log::Info(ToString() + ": the tilemap is empty, nothing to export");
        return false;
    }
    // The first run takes the map's bounds as they are, because the initial zeros are no real
    // cells. Later runs widen them: 0 to 4 followed by 2 to 9 gives 0 to 9.
    minX = hasBounds ? std::min(minX, used->xMin) : used->xMin;
    minY = hasBounds ? std::min(minY, used->yMin) : used->yMin;
    maxX = hasBounds ? std::max(maxX, used->xMax) : used->xMax;
    maxY = hasBounds ? std::max(maxY, used->yMax) : used->yMax;
    hasBounds = true;

    // The first tile met gives the tile size.
    TileSize size;
    // Both loops stop as soon as a width is found. The search goes column by column from the
    // lowest x and y, so that corner decides the size when tiles differ.
    for (int x = minX; x <= maxX && size.w == 0; ++x)
        for (int y = minY; y <= maxY && size.w == 0; ++y)
            if (auto sprite = map->GetSprite(x, y); sprite && sprite->texture()) size = SizeOf(*sprite);
    if (size.w <= 0 || size.h <= 0) {
        engine::Log::Error(ToString() + ": no tile of the tilemap has a readable picture; nothing to export");
        return false;
    }

    Image canvas;
    // Both bounds are inclusive, hence the + 1. Cells -2 to 3 with tiles 16 pixels wide make 6 *
    // 16 = 96 pixels.
    canvas.width = size.w * (maxX - minX + 1);
    canvas.height = size.h * (maxY - minY + 1);
    canvas.pixels.assign(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height) * 4, 0);
    for (int x = minX; x <= maxX; ++x) {
        for (int y = minY; y <= maxY; ++y) {
            const auto sprite = map->GetSprite(x, y);
            if (!sprite || !sprite->texture()) continue;  // an empty cell stays transparent
            const TileSize own = SizeOf(*sprite);
            // A tile of another size would spill into its neighbours or past the canvas edge, as
            // CopyTile does no clipping.
            if (own.w != size.w || own.h != size.h) {
                engine::Log::Warning(ToString() + ": the tile at (" + std::to_string(x) + ", " +
                                     std::to_string(y) + ") is not " + std::to_string(size.w) + "x" +
                                     std::to_string(size.h) + " pixels; left out");
                continue;
            }
            // Subtracting the minimum moves negative cells into the canvas. With minX = -2 and
            // 16-pixel tiles, cell x = -1 starts at pixel 16.
            CopyTile(*sprite, size, size.w * (x - minX), size.h * (y - minY), canvas);
        }
    }
    // Stored only once complete. A run that fails earlier leaves the previous picture untouched.
    ImagenLista = std::move(canvas);
    return true;
}

std::filesystem::path TilemapToPng::ExportFolder(const std::filesystem::path& dataPath) {
    return dataPath / "Exported Tilemaps";
}

bool TilemapToPng::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Two dots are refused anywhere in the name, so "a..b" fails too. The colon is refused because
    // it marks a drive on Windows.
    return name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

std::optional<std::filesystem::path> TilemapToPng::ExportarPng(const std::string& nombre) {
    if (!ImagenLista) {
        engine::Log::Error(ToString() + ": no composed image to export (run Empacar first)");
        return std::nullopt;
    }
    // Tested before the picture is taken out, so a refused name leaves it ready for another try.
    if (!IsPlainName(nombre)) {
        engine::Log::Error(ToString() + ": '" + nombre + "' is not a plain file name; nothing written");
        return std::nullopt;
    }
    const Image image = std::move(*ImagenLista);
    // Moving out of an optional leaves it engaged, so it is emptied by hand. Each Empacar thus
    // serves one export, even if the encoding or writing below fails.
    ImagenLista.reset();
    const std::vector<uint8_t> png =
        engine::PngWriter::EncodeRgbaBottomUp(image.width, image.height, image.pixels);
    if (png.empty()) return std::nullopt;
    const std::filesystem::path folder = ExportFolder(engine().application().dataPath());
    if (!engine::Files::DirectoryExists(folder) && !engine::Files::CreateDirectory(folder)) {
        engine::Log::Error(ToString() + ": cannot create " + folder.string());
        return std::nullopt;
    }
    const std::filesystem::path file = folder / (nombre + ".png");
    if (!engine::Files::WriteAllBytes(file, png)) {
        engine::Log::Error(ToString() + ": cannot write " + file.string());
        return std::nullopt;
    }
    return file;
}

}  // namespace game
