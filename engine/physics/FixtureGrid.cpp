/*
 * Answers small box queries over the fixtures by bucketing their boxes into a uniform grid of
 * cells. A query first checks whether the grid is stale and, if so, rebuilds it from the world's
 * body list: it collects one box per fixture, picks a cell size and lays the cell contents out in
 * one flat array. It then walks the cells its box covers, filters by layer bit and box overlap,
 * and uses a per-item stamp so that an item lying in several cells comes out once. The fixture
 * pointers kept here stay usable only until the world changes, so a change must lead to a rebuild
 * before the next read.
 */
#include "engine/physics/FixtureGrid.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {
namespace {

// About the length of the rays and probes the game casts; a query box usually falls in one or two cells.
constexpr float kCellSize = 2.0f;
// A world spread far (a body fallen a long way) gets larger cells instead of a huge grid.
constexpr double kMaxCells = 1 << 16;

// Both ends are inclusive, so boxes that share just an edge or a corner overlap.
bool Overlaps(const b2Vec2& alo, const b2Vec2& ahi, const b2Vec2& blo, const b2Vec2& bhi) {
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y;
}

}  // namespace

bool FixtureGrid::Stale(const b2World& world) const {
    // A change the world forgot to report still shows in its counts.
    return !valid_ || bodyCount_ != world.GetBodyCount() || proxyCount_ != world.GetProxyCount();
}

// Positions outside the grid fall into the edge column, so a query beyond the world still has a
// cell to read. With origin -3 and cell size 2, x = 1.5 gives floor(2.25) = column 2. Needs at
// least one column.
int FixtureGrid::CellX(float x) const {
    const float c = std::floor((x - origin_.x) / cellSize_);
    return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(columns_ - 1)));
}

int FixtureGrid::CellY(float y) const {
    const float c = std::floor((y - origin_.y) / cellSize_);
    return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(rows_ - 1)));
}

void FixtureGrid::Rebuild(const b2World& world) {
    items_.clear();
    b2Vec2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    b2Vec2 hi = -lo;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        // A disabled body has no broad-phase proxies: Box2D's queries do not see it either.
        if (!body->IsEnabled()) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const int children = f->GetShape()->GetChildCount();
            if (children <= 0) continue;
            b2AABB box = f->GetAABB(0);
            for (int i = 1; i < children; ++i) box.Combine(f->GetAABB(i));
            if (!box.IsValid()) continue;
            const Collider2D* collider = Collider2D::FromFixture(f);
            const int layer = collider ? collider->gameObject().layer() : -1;
            // Without a collider or with a layer outside 0 to 31 the bit is 0, which matches no
            // mask, so the fixture is never reported.
            const uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
            items_.push_back({const_cast<b2Fixture*>(f), box.lowerBound, box.upperBound, bit});
            lo = b2Min(lo, box.lowerBound);
            hi = b2Max(hi, box.upperBound);
        }
    }
    valid_ = true;
    bodyCount_ = world.GetBodyCount();
    proxyCount_ = world.GetProxyCount();
    // Stamps start at 0 and the first query raises stamp_ to 1, so no item looks seen after a
    // rebuild.
    seen_.assign(items_.size(), 0);
    stamp_ = 0;
    if (items_.empty()) {
        columns_ = rows_ = 0;
        return;
    }
    const double width = static_cast<double>(hi.x - lo.x);
    const double height = static_cast<double>(hi.y - lo.y);
    double cell = kCellSize;
    // A 1000 by 1000 world would need 250000 cells of size 2; the cell grows to sqrt(1000000 /
    // 65536), about 3.9.
    if (width * height / (cell * cell) > kMaxCells) cell = std::sqrt(width * height / kMaxCells);
    cellSize_ = static_cast<float>(cell);
    origin_ = lo;
    // The extra column takes items on the far edge: a width of 10 with cells of 2 gives 6 columns,
    // and x = 10 falls in column 5.
    columns_ = std::max(1, static_cast<int>(std::min(width / cell + 1.0, kMaxCells)));
    rows_ = std::max(1, static_cast<int>(std::min(height / cell + 1.0, kMaxCells / columns_ + 1.0)));
    // Two passes: count the items of each cell, then place them.
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    // Counts are stored one slot late, so the running sum turns them into start offsets: cells
    // holding 2, 0 and 1 items give 0, 2, 2, 3.
    cellStart_.assign(cells + 1, 0);
    for (const Item& item : items_) {
        for (int y = CellY(item.lo.y); y <= CellY(item.hi.y); ++y)
            for (int x = CellX(item.lo.x); x <= CellX(item.hi.x); ++x)
                ++cellStart_[static_cast<size_t>(y) * columns_ + x + 1];
    }
    for (size_t i = 1; i <= cells; ++i) cellStart_[i] += cellStart_[i - 1];
    cellItems_.resize(cellStart_[cells]);
    // A moving write position per cell; cellStart_ itself must stay as it is for the queries.
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t index = 0; index < items_.size(); ++index) {
        const Item& item = items_[index];
        for (int y = CellY(item.lo.y); y <= CellY(item.hi.y); ++y)
            for (int x = CellX(item.lo.x); x <= CellX(item.hi.x); ++x)
                cellItems_[fill[static_cast<size_t>(y) * columns_ + x]++] = index;
    }
}

void FixtureGrid::Query(const b2World& world, b2Vec2 lo, b2Vec2 hi, uint32_t layerMask,
                        std::vector<b2Fixture*>& out) {
    out.clear();
    if (!lo.IsValid() || !hi.IsValid()) return;
    if (Stale(world)) Rebuild(world);
    if (items_.empty()) return;
    // When the counter wraps to 0, old stamps could match new ones, so all are cleared and
    // counting restarts at 1.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const int x0 = CellX(lo.x);
    const int x1 = CellX(hi.x);
    const int y0 = CellY(lo.y);
    const int y1 = CellY(hi.y);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(y) * columns_ + x;
            for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                const uint32_t index = cellItems_[i];
                const Item& item = items_[index];
                if (!(item.layerBit & layerMask) || seen_[index] == stamp_) continue;
                // Marked before the overlap test, so an item that fails it is not tested again in
                // the next cell.
                seen_[index] = stamp_;
                if (Overlaps(item.lo, item.hi, lo, hi)) out.push_back(item.fixture);
            }
        }
    }
}

}  // namespace engine
