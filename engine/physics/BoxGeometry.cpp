#include "engine/physics/BoxGeometry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DConvert.hpp"

namespace engine {
namespace {

// Box2D welds polygon vertices closer than this; a thinner box still gets a usable polygon.
constexpr float kMinHalfExtent = 0.0025f;
constexpr float kSameTolerance = 1e-6f;

}  // namespace

BoxGeometry BoxGeometry::FromQuad(const ColliderQuad& quad, const b2Transform& body) {
    BoxGeometry g;
    for (const Vector2& p : quad) {
        // A broken transform (NaN, infinite scale) gives a speck at the body origin, never a bad polygon.
        if (!IsFinite(p) || !body.p.IsValid()) {
            g.halfWidth = g.halfHeight = kMinHalfExtent;
            return g;
        }
    }
    b2Vec2 local[4];
    for (size_t i = 0; i < 4; ++i) local[i] = b2MulT(body, ToB2(quad[i]));
    g.center = 0.25f * (local[0] + local[1] + local[2] + local[3]);
    const b2Vec2 u = local[1] - local[0];
    const b2Vec2 v = local[3] - local[0];
    g.halfWidth = std::max(0.5f * u.Length(), kMinHalfExtent);
    g.halfHeight = std::max(0.5f * v.Length(), kMinHalfExtent);
    if (!std::isfinite(g.halfWidth) || !std::isfinite(g.halfHeight) || !g.center.IsValid()) {
        g = BoxGeometry{};
        g.halfWidth = g.halfHeight = kMinHalfExtent;
        return g;
    }
    // A mirrored box is the same box; keep the angle of its first edge.
    g.angle = u.LengthSquared() > 0.0f ? std::atan2(u.y, u.x) : 0.0f;
    if (!std::isfinite(g.angle)) g.angle = 0.0f;
    // A box turned half a turn is the same box: keep the angle in (-pi/2, pi/2].
    constexpr float kPi = 3.14159265f;
    if (g.angle > 0.5f * kPi) g.angle -= kPi;
    if (g.angle <= -0.5f * kPi) g.angle += kPi;
    return g;
}

bool BoxGeometry::SameAs(const BoxGeometry& o) const {
    return std::fabs(center.x - o.center.x) <= kSameTolerance &&
           std::fabs(center.y - o.center.y) <= kSameTolerance &&
           std::fabs(halfWidth - o.halfWidth) <= kSameTolerance &&
           std::fabs(halfHeight - o.halfHeight) <= kSameTolerance &&
           std::fabs(angle - o.angle) <= kSameTolerance;
}

}  // namespace engine
