/*
 * Turns a sprite into textured quads for the render queue. LocalRect gives the area to fill around
 * the pivot, and LocalQuads cuts it into one quad, a grid of tiles or up to nine slices, pairing
 * each with its texture rectangle. Collect then flips, transforms and tints the corners and queues
 * one polygon per quad. bounds starts from the same LocalRect and also flips before transforming,
 * so both work on the same area.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"

namespace engine {
namespace {

// Cuts [0, length) into pieces of `step`, the last one partial.
std::vector<std::pair<float, float>> Tiles(float length, float step) {
    // Each pair is a start and a length: a length of 2.5 with step 1 gives (0, 1), (1, 1) and (2,
    // 0.5).
    std::vector<std::pair<float, float>> out;
    if (step <= 1e-4f || length <= 0.0f) return out;
    // The small tolerance keeps rounding error from adding a sliver at the end. The cap bounds the
    // work for a tiny step; whatever lies beyond 4096 pieces stays unfilled.
    for (float at = 0.0f; at < length - 1e-4f && out.size() < 4096; at += step)
        out.emplace_back(at, std::min(step, length - at));
    return out;
}

}  // namespace

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("drawMode", &SpriteRenderer::drawMode);
    t.Field("size", &SpriteRenderer::size);
    t.Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

Rect SpriteRenderer::LocalRect() const {
    if (!sprite) return {};
    // The size field counts only in the sliced and tiled modes; here the sprite's own size is
    // used.
    if (drawMode == SpriteDrawMode::Simple) return sprite->localBounds();
    const Vector2 p = sprite->pivot();
    return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

std::vector<SpriteRenderer::LocalQuad> SpriteRenderer::LocalQuads() const {
    std::vector<LocalQuad> quads;
    if (!sprite) return quads;
    const Rect local = LocalRect();
    const Rect uv = sprite->uvRect();
    // Slicing without borders would leave just the stretched middle, which is this one quad.
    if (drawMode == SpriteDrawMode::Simple || (drawMode == SpriteDrawMode::Sliced && !sprite->hasBorder())) {
        quads.push_back({local, uv});
        return quads;
    }
    const Vector2 unit = sprite->size();
    // Tiling starts at the lower left corner, so the partial tiles end up along the right and top
    // edges.
    if (drawMode == SpriteDrawMode::Tiled) {
        for (auto [x, w] : Tiles(local.width, unit.x)) {
            for (auto [y, h] : Tiles(local.height, unit.y)) {
                // uv v runs down: a partial tile keeps the sprite's bottom part.
                const Rect part(uv.x, uv.yMax() - uv.height * (h / unit.y), uv.width * (w / unit.x),
                                uv.height * (h / unit.y));
                quads.push_back({Rect(local.x + x, local.y + y, w, h), part});
            }
        }
        return quads;
    }
    // Nine slices: borders keep their size, the middle stretches.
    const float* b = sprite->border();
    const float ppu = sprite->pixelsPerUnit();
    // Borders are in pixels and are divided by ppu to get world units: 4 pixels at 16 per unit
    // take 0.25 units, whatever the size of the area.
    const float xs[4] = {local.xMin(), local.xMin() + b[0] / ppu, local.xMax() - b[2] / ppu, local.xMax()};
    const float ys[4] = {local.yMin(), local.yMin() + b[1] / ppu, local.yMax() - b[3] / ppu, local.yMax()};
    // Dividing by the sprite's own size turns a border into a fraction of its texture region: 0.25
    // units of a sprite 1 unit wide is a quarter of uv.width.
    const float us[4] = {uv.xMin(), uv.xMin() + b[0] / ppu / unit.x * uv.width,
                         uv.xMax() - b[2] / ppu / unit.x * uv.width, uv.xMax()};
    // Local y runs up but v runs down, so this array starts at yMax and falls. That is why the
    // quads below take vs[j + 1] as their origin and vs[j] - vs[j + 1] as their height.
    const float vs[4] = {uv.yMax(), uv.yMax() - b[1] / ppu / unit.y * uv.height,
                         uv.yMin() + b[3] / ppu / unit.y * uv.height, uv.yMin()};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Drops a slice without extent: a border of zero, or a middle that has no room because
            // the borders take up the whole size.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            quads.push_back({Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
                             Rect(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1])});
        }
    }
    return quads;
}

Rect SpriteRenderer::bounds() const {
    const Rect local = LocalRect();
    // With no sprite or an empty area the box shrinks to a point at the object's position.
    if (local.width <= 0.0f || local.height <= 0.0f)
        return {transform().position().x, transform().position().y, 0, 0};
    const Transform& t = transform();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vector2 c : {local.min(), Vector2{local.xMax(), local.yMin()}, local.max(),
                      Vector2{local.xMin(), local.yMax()}}) {
        // The pivot is the local origin, so negating a coordinate before the transform mirrors
        // about the pivot.
        const Vector3 w = t.TransformPoint(Vector3(flipX ? -c.x : c.x, flipY ? -c.y : c.y, 0.0f));
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Collect(RenderQueue& queue) {
    if (!sprite || !sprite->texture()) return;
    const Color c = color * materialColor();
    if (c.a <= 0.0f) return;
    const Transform& t = transform();
    const WorldSortKey key = sortKey();
    for (const LocalQuad& q : LocalQuads()) {
        const Vector2 corners[4] = {
            q.rect.min(), {q.rect.xMax(), q.rect.yMin()}, q.rect.max(), {q.rect.xMin(), q.rect.yMax()}};
        // In the same order as corners, from the lower left around to the upper left; the bottom
        // corners take yMax because v runs down. Flips move only the positions, so the picture is
        // mirrored.
        const Vector2 uvs[4] = {{q.uv.xMin(), q.uv.yMax()},
                                {q.uv.xMax(), q.uv.yMax()},
                                {q.uv.xMax(), q.uv.yMin()},
                                {q.uv.xMin(), q.uv.yMin()}};
        std::vector<DrawVertex> poly;
        poly.reserve(4);
        for (int i = 0; i < 4; ++i) {
            const Vector3 w = t.TransformPoint(
                Vector3(flipX ? -corners[i].x : corners[i].x, flipY ? -corners[i].y : corners[i].y, 0.0f));
            poly.push_back({Vector2(w.x, w.y), c, uvs[i]});
        }
        queue.AddPolygon(key, sprite->texture(), poly, maskInteraction);
    }
}

}  // namespace engine
