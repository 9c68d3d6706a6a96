/*
 * Draws a string as one textured quad in the world. Style turns the world-unit settings into
 * pixels, the renderer measures or rasterises the text with them, and dividing the result by
 * pixelsPerUnit brings it back to world units. LocalRect places that size around the object's
 * origin for both bounds and Collect.
 */
#include "engine/render/TextRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

void TextRenderer::Reflect(TypeBuilder<TextRenderer>& t) {
    t.Field("text", &TextRenderer::text);
    t.Field("font", &TextRenderer::font);
    t.Field("fontSize", &TextRenderer::fontSize);
    t.Field("color", &TextRenderer::color);
    t.Field("alignment", &TextRenderer::alignment);
    t.Field("wrapWidth", &TextRenderer::wrapWidth);
    t.Field("pixelsPerUnit", &TextRenderer::pixelsPerUnit);
}

TextStyle TextRenderer::Style() const {
    TextStyle s;
    s.font = font;
    s.size = fontSize * pixelsPerUnit;
    s.color = color;
    s.alignment = alignment;
    s.wrap = wrapWidth > 0.0f;
    return s;
}

Rect TextRenderer::LocalRect(Vector2 size) const {
    // Relies on the enum listing three columns per row, top row first: MiddleRight is 5, so col 2
    // and row 1, giving x = -size.x and y = -size.y / 2.
    const int col = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float x = col == 0 ? 0.0f : (col == 1 ? -size.x * 0.5f : -size.x);
    const float y = row == 0 ? -size.y : (row == 1 ? -size.y * 0.5f : 0.0f);
    return {x, y, size.x, size.y};
}

Rect TextRenderer::bounds() const {
    Renderer* r = renderer();
    const Vector2 px = r->MeasureText(text, Style(), wrapWidth * pixelsPerUnit);
    const Vector3 s = transform().lossyScale();
    const Rect local = LocalRect(px / pixelsPerUnit);
    const Vector3 p = transform().position();
    // The absolute scale keeps width and height positive when the object is flipped.
    return {p.x + local.x * std::fabs(s.x), p.y + local.y * std::fabs(s.y), local.width * std::fabs(s.x),
            local.height * std::fabs(s.y)};
}

void TextRenderer::Collect(RenderQueue& queue) {
    if (text.empty() || color.a <= 0.0f) return;
    const TextStyle style = Style();
    const TextImage& image = renderer()->RenderText(text, style, wrapWidth * pixelsPerUnit);
    if (!image.texture) return;
    const Rect local = LocalRect(image.size / pixelsPerUnit);
    // A baked image already holds its colours, so tinting it with color again would apply them
    // twice.
    const Color c = (image.colorBaked ? Color::white() : color) * materialColor();
    std::vector<DrawVertex> poly;
    const Vector2 corners[4] = {
        local.min(), {local.xMax(), local.yMin()}, local.max(), {local.xMin(), local.yMax()}};
    // v runs from 1 to 0 because the corners start at the bottom while the image's rows start at
    // the top.
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 w = transform().TransformPoint(Vector3(corners[i].x, corners[i].y, 0.0f));
        poly.push_back({{w.x, w.y}, c, uvs[i]});
    }
    queue.AddPolygon(sortKey(), image.texture, poly, SpriteMaskInteraction::None);
}

}  // namespace engine
