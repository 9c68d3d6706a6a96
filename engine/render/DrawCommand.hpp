#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// One corner of a triangle: where (world units or screen pixels, y up), its colour and its texture coordinate
// (0..1, v down the image).
struct DrawVertex {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;
};

// Triangles sharing one texture (none: plain colour), drawn with SDL_RenderGeometry.
struct DrawCommand {
    std::shared_ptr<const Texture> texture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // empty: every three vertices make a triangle
    // Screen-space clip rectangle in pixels (y up), for scroll views and masks of the UI.
    std::optional<Rect> clip;

    // Corners in order bottom-left, bottom-right, top-right, top-left; uv the region of the texture.
    void AddQuad(const std::array<Vector2, 4>& corners, Rect uv, Color color);
    void AddQuad(const Rect& rect, Rect uv, Color color);
    // A convex polygon as a fan.
    void AddPolygon(const std::vector<DrawVertex>& polygon);
    bool empty() const { return vertices.empty(); }

    static DrawCommand Quad(const Rect& rect, Color color, std::shared_ptr<const Texture> texture = nullptr,
                            Rect uv = {0, 0, 1, 1});
};

}  // namespace engine
