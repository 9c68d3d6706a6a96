/*
 * Collects the world commands of a frame, cuts sprite polygons to the mask rectangles and puts
 * everything in draw order. AddPolygon clips at once against the masks held at that moment, so
 * SetMasks has to come before it; the pieces go through Add as one command. Add only marks the
 * list unsorted and Sorted does the work on demand, so repeated calls without an Add in between
 * cost no new sort. Clear empties the items but keeps the masks.
 */
#include "engine/render/RenderQueue.hpp"

#include <algorithm>

namespace engine {
namespace {

// Keeps the side of an axis line where sign * (coordinate - value) >= 0.
std::vector<DrawVertex> ClipAxis(const std::vector<DrawVertex>& in, int axis, float value, float sign) {
    std::vector<DrawVertex> out;
    if (in.empty()) return out;
    auto dist = [&](const DrawVertex& v) {
        return sign * ((axis == 0 ? v.position.x : v.position.y) - value);
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const DrawVertex& a = in[i];
        const DrawVertex& b = in[(i + 1) % in.size()];
        const float da = dist(a);
        const float db = dist(b);
        if (da >= 0.0f) out.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // The distances lie on different sides here, so the divisor is not zero. For a line at
            // 2 with sign 1, a.x 0 and b.x 8, da is -2, db is 6 and t is 0.25, which lands on x =
            // 2.
            const float t = da / (da - db);
            DrawVertex v;
            v.position = a.position + (b.position - a.position) * t;
            v.uv = a.uv + (b.uv - a.uv) * t;
            v.color = Color::Lerp(a.color, b.color, t);
            out.push_back(v);
        }
    }
    return out;
}

}  // namespace

void RenderQueue::Clear() {
    items_.clear();
    sequence_ = 0;
    sorted_ = true;
}

void RenderQueue::Add(const WorldSortKey& key, DrawCommand command) {
    if (command.empty()) return;
    items_.push_back({key, sequence_++, std::move(command)});
    sorted_ = false;
}

std::vector<DrawVertex> RenderQueue::ClipInside(const std::vector<DrawVertex>& polygon, const Rect& r) {
    auto p = ClipAxis(polygon, 0, r.xMin(), 1.0f);
    p = ClipAxis(p, 0, r.xMax(), -1.0f);
    p = ClipAxis(p, 1, r.yMin(), 1.0f);
    return ClipAxis(p, 1, r.yMax(), -1.0f);
}

std::vector<std::vector<DrawVertex>> RenderQueue::ClipOutside(const std::vector<DrawVertex>& polygon,
                                                              const Rect& r) {
    std::vector<std::vector<DrawVertex>> out;
    auto keep = [&](std::vector<DrawVertex> piece) {
        // A polygon that only touches the line leaves one or two points, which have no area.
        if (piece.size() >= 3) out.push_back(std::move(piece));
    };
    // Left and right strips, then what lies below and above the rectangle between them.
    keep(ClipAxis(polygon, 0, r.xMin(), -1.0f));
    keep(ClipAxis(polygon, 0, r.xMax(), 1.0f));
    // Limiting the rest to the middle keeps the corners out of two pieces at once.
    auto middle = ClipAxis(ClipAxis(polygon, 0, r.xMin(), 1.0f), 0, r.xMax(), -1.0f);
    keep(ClipAxis(middle, 1, r.yMin(), -1.0f));
    keep(ClipAxis(middle, 1, r.yMax(), 1.0f));
    return out;
}

void RenderQueue::AddPolygon(const WorldSortKey& key, const std::shared_ptr<const Texture>& texture,
                             const std::vector<DrawVertex>& polygon, SpriteMaskInteraction interaction) {
    std::vector<std::vector<DrawVertex>> pieces{polygon};
    if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
        std::vector<std::vector<DrawVertex>> inside;
        // One piece per mask that the polygon meets; with no masks nothing is drawn.
        for (const Rect& m : masks_) {
            auto p = ClipInside(polygon, m);
            if (p.size() >= 3) inside.push_back(std::move(p));
        }
        pieces = std::move(inside);
    } else if (interaction == SpriteMaskInteraction::VisibleOutsideMask) {
        // Here each mask cuts what the ones before it left; with no masks the whole polygon stays.
        for (const Rect& m : masks_) {
            std::vector<std::vector<DrawVertex>> next;
            for (const auto& piece : pieces) {
                for (auto& part : ClipOutside(piece, m)) next.push_back(std::move(part));
            }
            pieces = std::move(next);
        }
    }
    if (pieces.empty()) return;
    DrawCommand cmd;
    cmd.texture = texture;
    for (const auto& piece : pieces) cmd.AddPolygon(piece);
    Add(key, std::move(cmd));
}

const std::vector<RenderQueue::Item>& RenderQueue::Sorted() {
    if (!sorted_) {
        // std::sort is not stable, so the sequence settles equal keys in the order they were
        // added.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.key.layerRank != b.key.layerRank) return a.key.layerRank < b.key.layerRank;
            if (a.key.order != b.key.order) return a.key.order < b.key.order;
            if (a.key.z != b.key.z) return a.key.z > b.key.z;
            if (a.key.serial != b.key.serial) return a.key.serial < b.key.serial;
            return a.sequence < b.sequence;
        });
        sorted_ = true;
    }
    return items_;
}

}  // namespace engine
