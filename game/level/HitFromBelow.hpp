#pragma once

namespace engine {
struct Collision2D;
class Transform;
}  // namespace engine

namespace game {

// A block's collision with the player counts as a hit from below when the summed contact impulse pushes
// the block up and the player is not above the block.
bool IsHitFromBelow(const engine::Collision2D& collision, const engine::Transform& block);

}  // namespace game
