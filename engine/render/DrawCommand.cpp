/*
 * Builds triangle lists for one draw by appending quads and convex polygons to shared vertex and
 * index arrays. Each append notes the vertex count first and offsets its indices by it, so shapes
 * can be batched in one command.
 */
#include "engine/render/DrawCommand.hpp"

namespace engine {

void DrawCommand::AddQuad(const std::array<Vector2, 4>& corners, Rect uv, Color color) {
    const int base = static_cast<int>(vertices.size());
    // The texture's v runs down the image, so the bottom corners take the region's larger v.
    vertices.push_back({corners[0], color, {uv.xMin(), uv.yMax()}});
    vertices.push_back({corners[1], color, {uv.xMax(), uv.yMax()}});
    vertices.push_back({corners[2], color, {uv.xMax(), uv.yMin()}});
    vertices.push_back({corners[3], color, {uv.xMin(), uv.yMin()}});
    // An empty index list means plain vertex triples. Once indices exist only they are drawn, so
    // the earlier vertices need explicit ones or they would vanish.
    if (indices.empty() && base > 0) {
        for (int i = 0; i < base; ++i) indices.push_back(i);
    }
    // Two triangles share the diagonal from corner 0 to corner 2; with base 4 they are 4,5,6 and
    // 4,6,7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void DrawCommand::AddQuad(const Rect& rect, Rect uv, Color color) {
    AddQuad({Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMax(), rect.yMin()},
             Vector2{rect.xMax(), rect.yMax()}, Vector2{rect.xMin(), rect.yMax()}},
            uv, color);
}

// Each triangle starts at the first vertex, so five vertices give 0,1,2, then 0,2,3 and 0,3,4.
// Fewer than three enclose no area and add nothing.
void DrawCommand::AddPolygon(const std::vector<DrawVertex>& polygon) {
    if (polygon.size() < 3) return;
    const int base = static_cast<int>(vertices.size());
    if (indices.empty() && base > 0) {
        for (int i = 0; i < base; ++i) indices.push_back(i);
    }
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

DrawCommand DrawCommand::Quad(const Rect& rect, Color color, std::shared_ptr<const Texture> texture,
                              Rect uv) {
    DrawCommand cmd;
    cmd.texture = std::move(texture);
    cmd.AddQuad(rect, uv, color);
    return cmd;
}

}  // namespace engine
