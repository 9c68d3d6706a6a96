#pragma once

namespace engine {
struct Collision2D;
class Transform;
}  // namespace engine

namespace game {

// A player's collision counts as a hit from below when its contacts push the receiver up and the player is
// not above it (so landing on top of a block never counts). Shared by every block that reacts to a bump.
bool IsHitFromBelow(const engine::Collision2D& collision, const engine::Transform& block);

// The upward push of a collision's contacts: for each point, normal.y × normal impulse − tangent impulse ×
// normal.x.
float UpwardImpulse(const engine::Collision2D& collision);

}  // namespace game
