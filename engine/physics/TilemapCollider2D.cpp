/*
 * Turns the solid cells of the Tilemap on the same object into a few merged rectangles, then into
 * world-space quads for the collider base. cells() caches the merge under the map's address and
 * version, so repeated calls cost nothing until either changes. The base's change check uses a
 * second address and version pair, set by MarkSourceBuilt, so reading cells() never hides a
 * pending rebuild.
 */
#include "engine/physics/TilemapCollider2D.hpp"

#include <map>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Tilemap.hpp"

namespace engine {

// Sweeps the rows upward and lets a run grow only when the next row has a run with exactly the
// same columns. Rows 0 and 1 filled at x 0..3 and row 2 at x 0..1 give {0,0,4,2} and {0,2,2,1}.
std::vector<TilemapCollider2D::CellRect> TilemapCollider2D::MergeCells(const Tilemap& map) {
    std::vector<CellRect> done;
    // Rectangles still growing upward, keyed by their column span.
    std::map<std::pair<int, int>, CellRect> open;
    const int x0 = map.originX;
    // Despite its name this is the exclusive right edge, not a width.
    const int w = map.originX + map.width();
    for (int y = map.originY; y < map.originY + map.height(); ++y) {
        std::map<std::pair<int, int>, CellRect> next;
        for (int x = x0; x < w;) {
            if (!map.HasTile(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && map.HasTile(x, y)) ++x;
            // Half-open: a run over columns 2, 3 and 4 has the span {2, 5} and width 3.
            const std::pair<int, int> span{start, x};
            auto it = open.find(span);
            if (it != open.end()) {
                CellRect r = it->second;
                ++r.height;
                next.emplace(span, r);
                // What stays in open after the row is what did not continue, so a grown rectangle
                // must leave it or it would be emitted twice.
                open.erase(it);
            } else {
                next.emplace(span, CellRect{start, y, x - start, 1});
            }
        }
        for (const auto& [span, r] : open) done.push_back(r);
        open = std::move(next);
    }
    // Rectangles that reach the top row have no later row to close them.
    for (const auto& [span, r] : open) done.push_back(r);
    return done;
}

const Tilemap* TilemapCollider2D::tilemap() const {
    const Tilemap* map = gameObject().GetComponent<Tilemap>();
    if (!map && !warned_) {
        warned_ = true;
        Log::Warning("TilemapCollider2D on " + gameObject().name() +
                     " has no Tilemap on its object; it has no shape");
    }
    return map;
}

const std::vector<TilemapCollider2D::CellRect>& TilemapCollider2D::cells() const {
    const Tilemap* map = tilemap();
    if (!map) {
        // Forgetting the address too makes a Tilemap added later merge afresh, even if it lands at
        // the old address.
        cells_.clear();
        cellsOf_ = nullptr;
        return cells_;
    }
    if (map != cellsOf_ || map->version() != cellsVersion_) {
        cells_ = MergeCells(*map);
        cellsOf_ = map;
        cellsVersion_ = map->version();
    }
    return cells_;
}

void TilemapCollider2D::WorldQuads(std::vector<ColliderQuad>& out) const {
    const Tilemap* map = tilemap();
    if (!map) return;
    const Vector2 o = offset();
    for (const CellRect& r : cells()) {
        const Rect first = map->CellBounds(r.x, r.y);
        // The far cell is inclusive, hence the -1: x 2 with width 3 ends at column 4.
        const Rect last = map->CellBounds(r.x + r.width - 1, r.y + r.height - 1);
        const Vector2 lo = first.min() + o;
        const Vector2 hi = last.max() + o;
        out.push_back({lo, Vector2(hi.x, lo.y), hi, Vector2(lo.x, hi.y)});
    }
}

bool TilemapCollider2D::SourceChanged() const {
    const Tilemap* map = gameObject().GetComponent<Tilemap>();
    // Losing or gaining the Tilemap counts as a change; having none both times does not, and the
    // version is then not read.
    return map != builtOf_ || (map && map->version() != builtVersion_);
}

void TilemapCollider2D::MarkSourceBuilt() {
    builtOf_ = gameObject().GetComponent<Tilemap>();
    builtVersion_ = builtOf_ ? builtOf_->version() : ~uint64_t{0};
}

}  // namespace engine
