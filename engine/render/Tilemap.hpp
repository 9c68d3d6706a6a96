#pragma once

#include <map>
#include <string>
#include <vector>

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Color.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteSheet.hpp"

namespace engine {

// A grid of tiles written as rows of characters with a legend, so levels stay short and readable:
//   "cellSize": [1, 1], "rows": ["   ?  ", "######"], "legend": {"#": "tiles/ground", "?": "tiles/block"}
// The first row is the top one; the object's position is the bottom-left corner of the bottom row.
// A space (or any character missing from the legend) is an empty cell. `origin` is the cell of the first
// character of the bottom row, so a map may reach into negative cells (SetChar there moves it).
// Drawn with a sprite per cell: the legend's name is looked up in `tileset` (a sprite sheet), or, when it
// holds a '#', loaded as a sprite path ("sprites/tiles.json#ground"); a cell may also be given its own
// sprite. `color` tints the whole map, alpha included.
class Tilemap : public RendererComponent {
  public:
    Vector2 cellSize{1.0f, 1.0f};
    std::vector<std::string> rows;
    std::map<std::string, std::string> legend;
    Color color = Color::white();
    std::shared_ptr<const SpriteSheet> tileset;
    int originX = 0;
    int originY = 0;

    // Inclusive cell bounds.
    struct CellArea {
        int xMin = 0;
        int yMin = 0;
        int xMax = 0;
        int yMax = 0;
    };

    static void Reflect(TypeBuilder<Tilemap>& t);

    int width() const;
    int height() const { return static_cast<int>(rows.size()); }
    // The cells that hold a sprite (characters and own sprites); empty when no cell does.
    std::optional<CellArea> UsedCells() const;
    // Cell (x, y) counts from the bottom-left; x to the right, y up.
    bool HasTile(int x, int y) const;
    // The legend's name for the cell, or "" when empty.
    std::string GetTile(int x, int y) const;
    char GetChar(int x, int y) const;
    // Sets a cell to a legend character (' ' clears it); grows the grid as needed.
    void SetChar(int x, int y, char c);
    // World bounds of a cell, with the object's position as the grid origin (rotation ignored, scale
    // applied).
    Rect CellBounds(int x, int y) const;
    Vector2 CellCenter(int x, int y) const { return CellBounds(x, y).center(); }
    // Bumped on every change of the cells.
    uint64_t version() const { return version_; }

    // The sprite drawn in a cell (its own, else the legend's); nullptr when empty or unresolved.
    std::shared_ptr<const Sprite> GetSprite(int x, int y) const;
    // Gives one cell its own sprite (nullptr removes it); the cell's character stays.
    void SetSprite(int x, int y, std::shared_ptr<const Sprite> sprite);
    // The legend's sprite for a tile name.
    std::shared_ptr<const Sprite> SpriteForTile(const std::string& tileName) const;

    Rect bounds() const override;
    void Collect(RenderQueue& queue) override;

  private:
    uint64_t version_ = 0;
    std::map<std::pair<int, int>, std::shared_ptr<const Sprite>> cellSprites_;
    mutable std::map<std::string, std::shared_ptr<const Sprite>> resolved_;
};

}  // namespace engine
