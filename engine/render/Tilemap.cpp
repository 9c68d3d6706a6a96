/*
 * Keeps a character grid whose rows are stored top first but addressed from the bottom, offset by
 * originX and originY. A cell resolves in steps: character, legend name, then a sprite from the
 * tileset or the asset loader, cached by name; a sprite set on the cell itself wins over all that.
 * SetChar reshapes the rows and moves the origin together, so existing characters keep their cell
 * coordinates. Collect draws the grid cells that meet the cull rectangle, batched by texture.
 */
#include "engine/render/Tilemap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

void Tilemap::Reflect(TypeBuilder<Tilemap>& t) {
    t.Field("cellSize", &Tilemap::cellSize);
    t.Field("rows", &Tilemap::rows);
    t.Field("legend", &Tilemap::legend);
    t.Field("color", &Tilemap::color);
    t.Field("tileset", &Tilemap::tileset);
    t.Field("originX", &Tilemap::originX);
    t.Field("originY", &Tilemap::originY);
}

// Rows may differ in length, so the longest one sets the width.
int Tilemap::width() const {
    size_t w = 0;
    for (const std::string& r : rows) w = std::max(w, r.size());
    return static_cast<int>(w);
}

char Tilemap::GetChar(int x, int y) const {
    x -= originX;
    y -= originY;
    if (x < 0 || y < 0 || y >= height()) return ' ';
    // Flips y: with 3 rows, y = 0 reads rows[2], the bottom one.
    const std::string& row = rows[rows.size() - 1 - static_cast<size_t>(y)];
    // Short rows count as filled up with spaces.
    if (static_cast<size_t>(x) >= row.size()) return ' ';
    return row[static_cast<size_t>(x)];
}

std::string Tilemap::GetTile(int x, int y) const {
    const char c = GetChar(x, y);
    if (c == ' ') return "";
    auto it = legend.find(std::string(1, c));
    return it == legend.end() ? std::string() : it->second;
}

bool Tilemap::HasTile(int x, int y) const {
    return !GetTile(x, y).empty();
}

void Tilemap::SetChar(int x, int y, char c) {
    if (x < originX) {
        const size_t grow = static_cast<size_t>(originX - x);
        // Spaces in front shift the old characters right, and the lower originX cancels the shift:
        // from origin 0, setting x = -2 adds two spaces, and the character once at index 0 sits at
        // index 2, still cell 0.
        for (std::string& row : rows) row.insert(0, grow, ' ');
        originX = x;
    }
    if (y < originY) {
        // The last row is the bottom one, so growing down appends, while growing up, below,
        // inserts at the front.
        rows.insert(rows.end(), static_cast<size_t>(originY - y), std::string());
        originY = y;
    }
    // Must follow the origin changes above; from here x and y are non-negative offsets into the
    // grid.
    x -= originX;
    y -= originY;
    if (y >= height()) rows.insert(rows.begin(), static_cast<size_t>(y - height() + 1), std::string());
    std::string& row = rows[rows.size() - 1 - static_cast<size_t>(y)];
    if (static_cast<size_t>(x) >= row.size()) row.resize(static_cast<size_t>(x) + 1, ' ');
    row[static_cast<size_t>(x)] = c;
    ++version_;
}

Rect Tilemap::CellBounds(int x, int y) const {
    const Vector3 origin = transform().position();
    const Vector3 scale = transform().lossyScale();
    const float w = cellSize.x * std::fabs(scale.x);
    const float h = cellSize.y * std::fabs(scale.y);
    return {origin.x + static_cast<float>(x) * w, origin.y + static_cast<float>(y) * h, w, h};
}

std::shared_ptr<const Sprite> Tilemap::SpriteForTile(const std::string& tileName) const {
    if (tileName.empty()) return nullptr;
    if (auto it = resolved_.find(tileName); it != resolved_.end()) return it->second;
    std::shared_ptr<const Sprite> sprite;
    if (tileset) sprite = tileset->Find(tileName);
    if (!sprite && tileName.find('#') != std::string::npos) sprite = engine().assets().Load<Sprite>(tileName);
    resolved_[tileName] = sprite;  // failures are remembered too, so the log says it once
    return sprite;
}

std::shared_ptr<const Sprite> Tilemap::GetSprite(int x, int y) const {
    if (auto it = cellSprites_.find({x, y}); it != cellSprites_.end()) return it->second;
    return SpriteForTile(GetTile(x, y));
}

void Tilemap::SetSprite(int x, int y, std::shared_ptr<const Sprite> sprite) {
    if (sprite)
        cellSprites_[{x, y}] = std::move(sprite);
    else
        cellSprites_.erase({x, y});
    ++version_;
}

// Grows one inclusive box over the named tiles and the own sprites, the first cell seeding it:
// cells (1, 0) and (3, 2) give xMin 1, yMin 0, xMax 3, yMax 2. A named tile counts even if its
// sprite cannot be resolved.
std::optional<Tilemap::CellArea> Tilemap::UsedCells() const {
    std::optional<CellArea> area;
    const auto take = [&area](int x, int y) {
        if (!area) {
            area = CellArea{x, y, x, y};
            return;
        }
        area->xMin = std::min(area->xMin, x);
        area->yMin = std::min(area->yMin, y);
        area->xMax = std::max(area->xMax, x);
        area->yMax = std::max(area->yMax, y);
    };
    for (int y = originY; y < originY + height(); ++y)
        for (int x = originX; x < originX + width(); ++x)
            if (HasTile(x, y)) take(x, y);
    for (const auto& [cell, sprite] : cellSprites_)
        if (sprite) take(cell.first, cell.second);
    return area;
}

Rect Tilemap::bounds() const {
    const Rect first = CellBounds(originX, originY);
    return {first.x, first.y, first.width * static_cast<float>(width()),
            first.height * static_cast<float>(height())};
}

void Tilemap::Collect(RenderQueue& queue) {
    if (color.a <= 0.0f) return;
    const Color tint = color * materialColor();
    const Rect all = bounds();
    int x0 = originX, y0 = originY, x1 = originX + width() - 1, y1 = originY + height() - 1;
    const Rect cell = CellBounds(originX, originY);
    // Zero-sized cells would divide by zero here, so they skip the culling.
    if (const auto& cull = renderer()->cullRect(); cull && cell.width > 0.0f && cell.height > 0.0f) {
        x0 = std::max(x0, originX + static_cast<int>(std::floor((cull->xMin() - all.x) / cell.width)));
        // Uses floor because a plain cast rounds toward zero: a right cull edge half a cell left
        // of the map gives -1, so x1 falls before the first column and nothing is drawn.
        x1 = std::min(x1, originX + static_cast<int>(std::floor((cull->xMax() - all.x) / cell.width)));
        y0 = std::max(y0, originY + static_cast<int>(std::floor((cull->yMin() - all.y) / cell.height)));
        y1 = std::min(y1, originY + static_cast<int>(std::floor((cull->yMax() - all.y) / cell.height)));
    }
    // One command per texture keeps the draw calls few.
    std::map<const Texture*, DrawCommand> byTexture;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            std::shared_ptr<const Sprite> sprite = GetSprite(x, y);
            if (!sprite || !sprite->texture()) continue;
            DrawCommand& cmd = byTexture[sprite->texture().get()];
            cmd.texture = sprite->texture();
            cmd.AddQuad(CellBounds(x, y), sprite->uvRect(), tint);
        }
    }
    const WorldSortKey key = sortKey();
    for (auto& [tex, cmd] : byTexture) queue.Add(key, std::move(cmd));
}

}  // namespace engine
