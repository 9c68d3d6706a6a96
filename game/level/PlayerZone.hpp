#pragma once

#include "engine/core/Handle.hpp"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class PimboMovement;

// The player component behind a collider tagged "Player", or nullptr.
PimboMovement* PlayerBehind(const engine::Collider2D& other);

// Player 0's object, kept in `cache` and asked of the level manager again once it is gone; nullptr when
// there is none.
engine::GameObject* FirstPlayerObject(engine::Handle<engine::GameObject>& cache);

}  // namespace game
