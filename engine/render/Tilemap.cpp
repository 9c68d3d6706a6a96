#include "engine/render/Tilemap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"

namespace engine {

void Tilemap::Reflect(TypeBuilder<Tilemap>& t) {
    t.Field("cellSize", &Tilemap::cellSize);
    t.Field("rows", &Tilemap::rows);
    t.Field("legend", &Tilemap::legend);
    t.Field("color", &Tilemap::color);
}

int Tilemap::width() const {
    size_t w = 0;
    for (const std::string& r : rows) w = std::max(w, r.size());
    return static_cast<int>(w);
}

char Tilemap::GetChar(int x, int y) const {
    if (x < 0 || y < 0 || y >= height()) return ' ';
    const std::string& row = rows[rows.size() - 1 - static_cast<size_t>(y)];
    if (static_cast<size_t>(x) >= row.size()) return ' ';
    return row[static_cast<size_t>(x)];
}

std::string Tilemap::GetTile(int x, int y) const {
    const char c = GetChar(x, y);
    if (c == ' ') return "";
    auto it = legend.find(std::string(1, c));
    return it == legend.end() ? std::string() : it->second;
}

bool Tilemap::HasTile(int x, int y) const { return !GetTile(x, y).empty(); }

void Tilemap::SetChar(int x, int y, char c) {
    if (x < 0 || y < 0) return;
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

}  // namespace engine
