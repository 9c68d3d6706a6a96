/*
 * Answers ray, box-cast, overlap and distance questions about the fixtures of a Box2D world. A
 * world query checks its input, takes candidate fixtures from the grid, keeps those whose collider
 * passes the layer mask, and then runs an exact Box2D test on each. Results are sorted and reduced
 * to one entry per collider before they leave, because a collider may own several fixtures. The
 * world queries share one scratch buffer, so one must not start while another still walks its
 * candidates. The static functions work on the fixtures of given colliders and need neither grid
 * nor mask.
 */
#include "engine/physics/PhysicsQuery.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {
namespace {

// Shorter rays hit nothing (Box2D asserts on a zero-length ray).
constexpr float kMinRayLength = 1e-6f;
// "No limit" as Box2D can take it.
constexpr float kMaxRayLength = 1e5f;
// Rays whose box is at most this wide take one broad-phase pass; longer ones use Box2D's tree ray cast.
constexpr float kShortRay = 4.0f;
// Shapes closer than this overlap; touching counts.
constexpr float kOverlapEpsilon = 1e-4f;
// Approach rates below this are too grazing to refine a box cast by.
constexpr float kMinApproach = 0.05f;

// Reads the layer from the object now, while the grid filtered by the layer it saw when it was
// built. Fixtures without a collider, or whose collider is not in the world, are dropped.
Collider2D* Accepted(const b2Fixture* f, LayerMask mask) {
    Collider2D* c = Collider2D::FromFixture(f);
    if (!c || !c->inWorld() || !mask.Contains(c->gameObject().layer())) return nullptr;
    return c;
}

// The length must be that of the whole ray or sweep, since fraction is a share of it: fraction
// 0.25 of a length of 8 is a distance of 2.
RaycastHit2D MakeHit(Collider2D& c, Vector2 point, Vector2 normal, float fraction, float length) {
    RaycastHit2D h;
    h.collider = &c;
    h.rigidbody = c.attachedRigidbody();
    h.gameObject = &c.gameObject();
    h.bodyObject = &c.bodyObject();
    h.point = point;
    h.normal = normal;
    h.fraction = fraction;
    h.distance = fraction * length;
    return h;
}

// Nearest first; Box2D reports in no useful order, so ties go to the older collider.
bool Nearer(const RaycastHit2D& a, const RaycastHit2D& b) {
    // The exact comparison keeps this a consistent order for sorting; a tolerance here could make
    // a equal b and b equal c while a comes before c.
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->serial() < b.collider->serial();
}

// Sorted, one hit per collider (a tile collider has many pieces): the nearest of each stays.
void SortHits(std::vector<RaycastHit2D>& hits) {
    if (hits.size() < 2) return;
    std::stable_sort(hits.begin(), hits.end(), Nearer);
    // A ray meets a handful of colliders; looking back over the kept ones costs less than a set.
    size_t kept = 0;
    // Since the hits are already sorted, the first one met for a collider is its nearest. Kept
    // hits move to the front in place: colliders A, B, A, C become A, B, C.
    for (size_t i = 0; i < hits.size(); ++i) {
        const auto same = [&](size_t k) { return hits[k].collider == hits[i].collider; };
        bool seen = false;
        for (size_t k = 0; k < kept && !seen; ++k) seen = same(k);
        if (!seen) hits[kept++] = hits[i];
    }
    hits.resize(kept);
}

void SortBySerial(std::vector<Collider2D*>& out) {
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
    // Serials differ between colliders, so the several entries of one collider lie side by side
    // after the sort, as unique needs.
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Fixtures on the mask's layers whose box touches the given box, into a buffer reused between queries.
const std::vector<b2Fixture*>& Candidates(const b2World& world, FixtureGrid& grid, b2Vec2 lo, b2Vec2 hi,
                                          LayerMask mask, std::vector<b2Fixture*>& out) {
    // The box grows by the overlap tolerance so that a shape which just counts as touching is not
    // lost before the exact test. A box with lo equal to hi is valid here and looks up a single
    // point.
    grid.Query(world, lo - b2Vec2(kOverlapEpsilon, kOverlapEpsilon),
               hi + b2Vec2(kOverlapEpsilon, kOverlapEpsilon), mask, out);
    return out;
}

// Gathers the hits of Box2D's tree ray cast as they come, in no order, for the long rays of
// ForEachRayHit.
class RayCollector : public b2RayCastCallback {
  public:
    explicit RayCollector(LayerMask mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (Collider2D* c = Accepted(f, mask_)) hits.push_back({c, point, normal, fraction});
        // Returning 1 keeps the ray at full length, so fixtures behind this one are reported too.
        // Returning the fraction would clip the ray at this hit.
        return 1.0f;
    }
    struct Raw {
        Collider2D* collider;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };
    std::vector<Raw> hits;

  private:
    LayerMask mask_;
};

// False when the point is surely outside the fixture: its box (which holds the shape) leaves the point out.
bool MayContain(const b2Fixture& f, const b2Vec2& p) {
    // Only the box of child 0 is looked at below, so a shape with several children cannot be ruled
    // out by it.
    if (f.GetShape()->GetChildCount() != 1) return true;
    const b2AABB& box = f.GetAABB(0);
    return box.lowerBound.x <= p.x && p.x <= box.upperBound.x && box.lowerBound.y <= p.y &&
           p.y <= box.upperBound.y;
}

// A usable ray: finite, a direction, and a length of at least the minimum (capped at the maximum).
bool PrepareRay(Vector2 origin, Vector2 direction, float& distance, Vector2& unit) {
    // An infinite distance passes this check and is capped below; NaN would slip through the cap,
    // so it is refused here.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance)) return false;
    const float m = direction.magnitude();
    // Written as a negation so that a NaN length fails as well.
    if (!(m > kMinRayLength)) return false;
    unit = direction / m;
    distance = std::min(distance, kMaxRayLength);
    return distance > kMinRayLength;
}

// Every hit of a ray, in no order. Box2D misses colliders a ray starts inside or on: those are hit at
// distance 0, facing back along the ray (boundary inclusive, as b2Fixture::TestPoint has it).
template <class Visit>
void ForEachRayHit(const b2World& world, FixtureGrid& grid, std::vector<b2Fixture*>& scratch, Vector2 origin,
                   Vector2 unit, float length, LayerMask mask, Visit&& visit) {
    const b2Vec2 p1 = ToB2(origin);
    const b2Vec2 p2 = ToB2(origin + unit * length);
    // Measured per axis, as the grid takes boxes: a ray of (3, 4) is 5 long but still short.
    const bool shortRay = std::fabs(p2.x - p1.x) <= kShortRay && std::fabs(p2.y - p1.y) <= kShortRay;
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    // A long ray looks up just its start point here, to find what it starts in; the tree cast
    // further down finds the rest. A short ray looks up its whole box and is finished within this
    // loop.
    for (b2Fixture* f : Candidates(world, grid, shortRay ? b2Min(p1, p2) : p1, shortRay ? b2Max(p1, p2) : p1,
                                   mask, scratch)) {
        Collider2D* c = Accepted(f, mask);
        if (!c) continue;
        // The cheap box check comes first and spares most fixtures the exact point test.
        if (MayContain(*f, p1) && f->TestPoint(p1)) {
            visit(MakeHit(*c, origin, -unit, 0.0f, length));
            continue;
        }
        // Box2D's own per-fixture test, as its world ray cast makes it.
        b2RayCastOutput out;
        if (shortRay && f->RayCast(&out, input, 0)) {
            const b2Vec2 point = (1.0f - out.fraction) * p1 + out.fraction * p2;
            visit(MakeHit(*c, FromB2(point), FromB2(out.normal), out.fraction, length));
        }
    }
    // The candidate loop already cast a short ray against its fixtures; going on would report
    // those hits twice.
    if (shortRay) return;
    RayCollector collect(mask);
    world.RayCast(&collect, p1, p2);
    for (const auto& h : collect.hits) {
        // Fixtures the ray starts in were reported above; Box2D gives them no hit of its own.
        visit(MakeHit(*h.collider, FromB2(h.point), FromB2(h.normal), h.fraction, length));
    }
}

// The rounding radius Box2D gives polygons is dropped, so gaps are measured between the true
// outlines. Just child 0 is used, which is enough for the single-child boxes made by the physics
// world.
b2DistanceProxy ProxyOf(const b2Fixture& f) {
    b2DistanceProxy proxy;
    proxy.Set(f.GetShape(), 0);
    proxy.m_radius = 0.0f;
    return proxy;
}

// Distance from a proxy to a fixture, 0 when they overlap. In the result pointA lies on the proxy
// and pointB on the fixture, both in world coordinates.
b2DistanceOutput Gap(const b2DistanceProxy& proxy, const b2Transform& xf, const b2Fixture& f) {
    b2DistanceInput in;
    in.proxyA = proxy;
    in.transformA = xf;
    in.proxyB = ProxyOf(f);
    in.transformB = f.GetBody()->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start afresh instead of reading a simplex from an earlier
    // call.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

// A turned box ready for distance tests and shape casts, with its world bounds for the grid
// lookup. The corners are local to the centre and run counter-clockwise; a negative size counts as
// its absolute value. A zero size is allowed and leaves a segment or a point.
struct QueryBox {
    b2Vec2 vertices[4];
    b2Transform xf;
    b2DistanceProxy proxy;
    b2Vec2 lo, hi;

    QueryBox(Vector2 center, Vector2 size, float angleDegrees) {
        const float hx = std::fabs(size.x) * 0.5f;
        const float hy = std::fabs(size.y) * 0.5f;
        vertices[0].Set(-hx, -hy);
        vertices[1].Set(hx, -hy);
        vertices[2].Set(hx, hy);
        vertices[3].Set(-hx, hy);
        xf.Set(ToB2(center), angleDegrees * kDegToRad);
        proxy.Set(vertices, 4, 0.0f);
        lo.Set(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
        // The bounds start inside out, so the first corner sets both of them.
        hi = -lo;
        for (const b2Vec2& v : vertices) {
            const b2Vec2 w = b2Mul(xf, v);
            lo = b2Min(lo, w);
            hi = b2Max(hi, w);
        }
    }
};

}  // namespace

RaycastHit2D PhysicsQuery::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) const {
    Vector2 unit;
    // PrepareRay also caps the distance and fills in the unit direction, so what follows uses the
    // changed values.
    if (!PrepareRay(origin, direction, distance, unit)) return {};
    RaycastHit2D best;
    ForEachRayHit(world_, grid_, scratch_, origin, unit, distance, mask, [&](const RaycastHit2D& h) {
        // An empty best counts as false, so the first hit is taken without reading its collider.
        if (!best || Nearer(h, best)) best = h;
    });
    return best;
}

std::vector<RaycastHit2D> PhysicsQuery::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   LayerMask mask) const {
    Vector2 unit;
    if (!PrepareRay(origin, direction, distance, unit)) return {};
    std::vector<RaycastHit2D> hits;
    ForEachRayHit(world_, grid_, scratch_, origin, unit, distance, mask,
                  [&](const RaycastHit2D& h) { hits.push_back(h); });
    SortHits(hits);
    return hits;
}

std::vector<RaycastHit2D> PhysicsQuery::BoxCastAll(Vector2 origin, Vector2 size, float angle,
                                                   Vector2 direction, float distance, LayerMask mask) const {
    if (!IsFinite(origin) || !IsFinite(size) || !std::isfinite(angle)) return {};
    // Kept for a cast too short to move: the hits at the start still need a normal facing back
    // along the direction.
    Vector2 unit = direction.normalized();
    float length = distance;
    const bool moving = PrepareRay(origin, direction, length, unit);
    // A box that does not move becomes a plain overlap test with fractions and distances of 0, not
    // an empty result.
    if (!moving) length = 0.0f;
    const QueryBox box(origin, size, angle);
    const b2Vec2 travel = ToB2(unit * length);
    std::vector<RaycastHit2D> hits;
    // The union of the start and end boxes covers the whole sweep. For a diagonal sweep it also
    // takes in corners the box never passes, which the cast below sorts out.
    for (b2Fixture* f : Candidates(world_, grid_, b2Min(box.lo, box.lo + travel),
                                   b2Max(box.hi, box.hi + travel), mask, scratch_)) {
        Collider2D* c = Accepted(f, mask);
        if (!c) continue;
        const b2DistanceOutput start = Gap(box.proxy, box.xf, *f);
        // Starting overlaps are handled apart, because a shape cast that begins in contact gives
        // no useful normal.
        if (start.distance <= kOverlapEpsilon) {
            hits.push_back(MakeHit(*c, FromB2(start.pointB), -unit, 0.0f, length));
            continue;
        }
        if (!moving) continue;
        b2ShapeCastInput in;
        // The fixture is shape A and stands still; the box is shape B and carries the motion. The
        // resulting normal therefore points from the fixture towards the box.
        in.proxyA = ProxyOf(*f);
        in.transformA = f->GetBody()->GetTransform();
        in.proxyB = box.proxy;
        in.transformB = box.xf;
        in.translationB = travel;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in)) continue;
        // Box2D stops about a slop short of contact; close the rest of the gap along the normal.
        float lambda = out.lambda;
        // The share of each unit travelled that closes the gap: 1 head-on, about 0.5 when the
        // surface is met at 60 degrees from its normal. Dividing by a value near 0 would throw the
        // hit far ahead, hence the limit.
        const float approach = -b2Dot(ToB2(unit), out.normal);
        if (approach > kMinApproach) {
            b2Transform at = box.xf;
            at.p += lambda * travel;
            const float gap = Gap(box.proxy, at, *f).distance;
            // The gap becomes travel, then a fraction. With lambda 0.5, gap 0.01, approach 0.5 and
            // length 4 it adds 0.01 / 0.5 / 4 = 0.005, giving 0.505. The cap keeps the hit within
            // the sweep.
            lambda = std::min(1.0f, lambda + gap / approach / length);
        }
        hits.push_back(MakeHit(*c, FromB2(out.point), FromB2(out.normal), lambda, length));
    }
    SortHits(hits);
    return hits;
}

std::vector<Collider2D*> PhysicsQuery::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                     LayerMask mask) const {
    if (!IsFinite(center) || !IsFinite(size) || !std::isfinite(angle)) return {};
    const QueryBox box(center, size, angle);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : Candidates(world_, grid_, box.lo, box.hi, mask, scratch_)) {
        Collider2D* c = Accepted(f, mask);
        // The grid compares upright boxes, so a turned box needs this exact test: a fixture near
        // its corner may share the bounds and not the shape.
        if (c && Gap(box.proxy, box.xf, *f).distance <= kOverlapEpsilon) out.push_back(c);
    }
    SortBySerial(out);
    return out;
}

std::vector<Collider2D*> PhysicsQuery::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) const {
    if (!IsFinite(center) || !std::isfinite(radius)) return {};
    // A negative radius acts as 0, which leaves a point with the overlap tolerance around it.
    radius = std::max(radius, 0.0f);
    const b2Vec2 c = ToB2(center);
    b2DistanceProxy point;
    point.Set(&c, 1, 0.0f);
    const b2Transform identity(b2Vec2(0.0f, 0.0f), b2Rot(0.0f));
    std::vector<Collider2D*> out;
    for (b2Fixture* f :
         Candidates(world_, grid_, c - b2Vec2(radius, radius), c + b2Vec2(radius, radius), mask, scratch_)) {
        Collider2D* col = Accepted(f, mask);
        // The circle is tested as its centre point: a fixture overlaps when the centre is no
        // further away than the radius.
        if (col && Gap(point, identity, *f).distance <= radius + kOverlapEpsilon) out.push_back(col);
    }
    SortBySerial(out);
    return out;
}

std::vector<Collider2D*> PhysicsQuery::OverlapPointAll(Vector2 point, LayerMask mask) const {
    if (!IsFinite(point)) return {};
    const b2Vec2 p = ToB2(point);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : Candidates(world_, grid_, p, p, mask, scratch_)) {
        Collider2D* c = Accepted(f, mask);
        // No tolerance is used here; b2Fixture::TestPoint decides alone.
        if (c && f->TestPoint(p)) out.push_back(c);
    }
    SortBySerial(out);
    return out;
}

Vector2 PhysicsQuery::ClosestPoint(const Collider2D& collider, Vector2 point) {
    if (!IsFinite(point)) return point;
    const b2Vec2 p = ToB2(point);
    b2DistanceProxy proxy;
    proxy.Set(&p, 1, 0.0f);
    // The point is already in world coordinates, so its proxy needs no transform.
    const b2Transform identity(b2Vec2(0.0f, 0.0f), b2Rot(0.0f));
    float best = std::numeric_limits<float>::max();
    Vector2 closest = point;
    for (const b2Fixture* f : collider.fixtures()) {
        const b2DistanceOutput out = Gap(proxy, identity, *f);
        if (out.distance < best) {
            best = out.distance;
            // A point inside the collider is its own closest point. Without fixtures the loop does
            // not run and the point comes back unchanged as well.
            closest = out.distance <= 0.0f ? point : FromB2(out.pointB);
        }
    }
    return closest;
}

bool PhysicsQuery::OverlapPoint(const Collider2D& collider, Vector2 point) {
    if (!IsFinite(point)) return false;
    const b2Vec2 p = ToB2(point);
    for (const b2Fixture* f : collider.fixtures()) {
        if (f->TestPoint(p)) return true;
    }
    return false;
}

// Tries each pair of pieces and keeps the nearest, with pointA on a and pointB on b. Overlapping
// colliders give 0, not a depth.
ColliderDistance2D PhysicsQuery::Distance(const Collider2D& a, const Collider2D& b) {
    ColliderDistance2D result;
    result.distance = std::numeric_limits<float>::max();
    for (const b2Fixture* fa : a.fixtures()) {
        const b2DistanceProxy proxy = ProxyOf(*fa);
        for (const b2Fixture* fb : b.fixtures()) {
            const b2DistanceOutput out = Gap(proxy, fa->GetBody()->GetTransform(), *fb);
            if (out.distance < result.distance) {
                result.distance = out.distance;
                result.pointA = FromB2(out.pointA);
                result.pointB = FromB2(out.pointB);
                result.isValid = true;
            }
        }
    }
    // When either collider has no fixtures, the starting maximum is replaced by 0; isValid tells
    // this from a real distance of 0.
    if (!result.isValid) result.distance = 0.0f;
    return result;
}

}  // namespace engine
