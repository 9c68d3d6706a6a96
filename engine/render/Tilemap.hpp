#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {

// A grid of tiles written as rows of characters with a legend, so levels stay short and readable:
//   "cellSize": [1, 1], "rows": ["   ?  ", "######"], "legend": {"#": "tiles/ground", "?": "tiles/block"}
// The first row is the top one; the object's position is the bottom-left corner of the bottom row.
// A space (or any character missing from the legend) is an empty cell.
class Tilemap : public Component {
public:
    Vector2 cellSize{1.0f, 1.0f};
    std::vector<std::string> rows;
    std::map<std::string, std::string> legend;
    Color color = Color::white();

    static void Reflect(TypeBuilder<Tilemap>& t);
    bool IsGameBehaviour() const override { return false; }

    int width() const;
    int height() const { return static_cast<int>(rows.size()); }
    // Cell (x, y) counts from the bottom-left; x to the right, y up.
    bool HasTile(int x, int y) const;
    // The legend's name for the cell, or "" when empty.
    std::string GetTile(int x, int y) const;
    char GetChar(int x, int y) const;
    // Sets a cell to a legend character (' ' clears it); grows the grid as needed.
    void SetChar(int x, int y, char c);
    // World bounds of a cell, with the object's position as the grid origin (rotation ignored, scale applied).
    Rect CellBounds(int x, int y) const;
    Vector2 CellCenter(int x, int y) const { return CellBounds(x, y).center(); }
    // Bumped on every change of the cells.
    uint64_t version() const { return version_; }

private:
    uint64_t version_ = 0;
};

}  // namespace engine
