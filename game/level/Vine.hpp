#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Grows upward from its base until it is maxVineHeight tall or its tip meets something on obstacleLayer;
// then it stops for good. Its sprite (drawn stretched, base at the origin) and its collider grow together.
class Vine : public engine::Component {
  public:
    engine::LayerMask obstacleLayer;
    float increaseRate = 2.0f;
    float maxVineHeight = 10.0f;
    float rayObstacleDetection = 0.1f;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::BoxCollider2D> boxCollider;

    static void Reflect(engine::TypeBuilder<Vine>& t);

    void Start() override;
    void Update() override;

    void GrowVine();
    void DetectObstacles();

  private:
    float Height() const;
};

}  // namespace game
