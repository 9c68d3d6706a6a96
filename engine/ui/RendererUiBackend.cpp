/*
 * Turns a list of UI draw commands into screen-space submissions to the renderer. DrawUi walks the
 * list in order, sends commands that carry a material to a material quad and passes the rest to
 * DrawOne, which picks the renderer call by kind. The helpers bridge two conventions: the order of
 * a quad's corners, and texture rectangles with y up against v down. Nothing but the renderer
 * reference is kept between calls.
 */
#include "engine/ui/RendererUiBackend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

namespace {

// Limit per axis, so one quad is cut into at most 32 * 32 = 1024 pieces however large its texture
// rectangle is.
constexpr int MaxRepeats = 32;

// Theirs: bottom-left, bottom-right, top-right, top-left.
std::array<Vector2, 4> RendererOrder(const std::array<Vector2, 4>& c) {
    return {c[0], c[3], c[2], c[1]};
}

// Smallest upright rectangle around the corners, for the renderer calls that take a Rect; a
// rotation of the quad is not carried over.
Rect Bounds(const std::array<Vector2, 4>& c) {
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// y up (0 at the bottom of the picture) to the renderer's v down.
Rect ToVDown(Rect uv) {
    // A strip at y 0 with height 0.25 comes out at v 0.75.
    return {uv.x, 1.0f - uv.y - uv.height, uv.width, uv.height};
}

}  // namespace

void RendererUiBackend::AddRepeatingQuad(DrawCommand& out, const std::array<Vector2, 4>& corners, Rect uv,
                                         Color color) {
    const bool inside = uv.x >= 0.0f && uv.y >= 0.0f && uv.xMax() <= 1.0f && uv.yMax() <= 1.0f;
    // A zero or negative extent goes out as one uncut quad, which also keeps the divisions by
    // uv.width and uv.height below away from zero.
    if (inside || uv.width <= 0.0f || uv.height <= 0.0f) {
        out.AddQuad(RendererOrder(corners), ToVDown(uv), color);
        return;
    }
    // Only the fractional offset matters for a repeating picture.
    const float u0 = uv.x - std::floor(uv.x);
    const float v0 = uv.y - std::floor(uv.y);
    const float u1 = u0 + uv.width;
    const float v1 = v0 + uv.height;
    const Vector2 origin = corners[0];
    const Vector2 across = corners[3] - corners[0];
    const Vector2 up = corners[1] - corners[0];
    auto at = [&](float s, float t) { return origin + across * s + up * t; };
    // With uv.x 0.5 and width 2, u runs from 0.5 to 2.5: three cells cover 0.5..1, 1..2 and
    // 2..2.5, at quad fractions 0..0.25, 0.25..0.75 and 0.75..1.
    const int cellsX = std::min(MaxRepeats, static_cast<int>(std::ceil(u1)));
    const int cellsY = std::min(MaxRepeats, static_cast<int>(std::ceil(v1)));
    for (int i = 0; i < cellsX; ++i) {
        const float a0 = std::max(static_cast<float>(i), u0);
        const float a1 = std::min(static_cast<float>(i + 1), u1);
        // A tiny negative uv.x can round u0 up to 1, which leaves cell 0 empty.
        if (a1 <= a0) continue;
        for (int j = 0; j < cellsY; ++j) {
            const float b0 = std::max(static_cast<float>(j), v0);
            const float b1 = std::min(static_cast<float>(j + 1), v1);
            if (b1 <= b0) continue;
            const float s0 = (a0 - u0) / uv.width, s1 = (a1 - u0) / uv.width;
            const float t0 = (b0 - v0) / uv.height, t1 = (b1 - v0) / uv.height;
            const Rect cell{a0 - static_cast<float>(i), b0 - static_cast<float>(j), a1 - a0, b1 - b0};
            // These corners are built in the renderer's order already, so RendererOrder must not
            // be applied again.
            out.AddQuad({at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)}, ToVDown(cell), color);
        }
    }
}

void RendererUiBackend::DrawOne(const UiDrawCommand& c) {
    const int order = c.canvasSortingOrder;
    switch (c.kind) {
        case UiDrawCommand::Kind::Solid: {
            DrawCommand cmd;
            cmd.clip = c.clip;
            cmd.AddQuad(RendererOrder(c.corners), Rect(0, 0, 1, 1), c.color);
            renderer_.SubmitScreen(order, std::move(cmd));
            return;
        }
        case UiDrawCommand::Kind::Sprite: {
            // Slicing works on an upright rectangle; without a border the sprite is drawn as a
            // plain quad on the real corners, rotation included.
            if (c.sliced && c.sprite->hasBorder()) {
                renderer_.DrawScreenSprite(order, Bounds(c.corners), *c.sprite, c.color, true, 1.0f, c.clip);
                return;
            }
            DrawCommand cmd;
            cmd.texture = c.sprite->texture();
            cmd.clip = c.clip;
            // A sprite's uvRect is passed on unflipped, unlike the uvRect of a texture command,
            // which goes through ToVDown.
            cmd.AddQuad(RendererOrder(c.corners), c.sprite->uvRect(), c.color);
            renderer_.SubmitScreen(order, std::move(cmd));
            return;
        }
        case UiDrawCommand::Kind::Texture: {
            DrawCommand cmd;
            cmd.texture = c.texture;
            cmd.clip = c.clip;
            AddRepeatingQuad(cmd, c.corners, c.uvRect, c.color);
            renderer_.SubmitScreen(order, std::move(cmd));
            return;
        }
        case UiDrawCommand::Kind::Text: {
            TextStyle style;
            style.size = static_cast<float>(c.fontSize);
            style.color = c.color;
            style.alignment = c.alignment;
            style.wrap = c.wrap;
            style.richText = c.richText;
            // An empty name leaves the font that TextStyle starts with.
            if (!c.font.empty()) style.font = c.font;
            renderer_.DrawScreenText(order, Bounds(c.corners), c.text, style, c.clip);
            return;
        }
    }
}

void RendererUiBackend::DrawUi(const std::vector<UiDrawCommand>& commands) {
    for (const UiDrawCommand& c : commands) {
        // The material is tested before the kind, so even a text command with a material becomes a
        // textured quad.
        if (c.material) {
            renderer_.DrawScreenMaterialQuad(c.canvasSortingOrder, Bounds(c.corners), c.color, *c.material,
                                             c.sprite ? c.sprite->texture() : c.texture,
                                             c.sprite ? c.sprite->uvRect() : ToVDown(c.uvRect), c.clip);
            continue;
        }
        DrawOne(c);
    }
}

}  // namespace engine
