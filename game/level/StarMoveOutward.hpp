#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class Engine;
class Template;
}  // namespace engine

namespace game {

// A star of a star burst: flies along its direction for a second, then goes.
class StarMoveOutward : public engine::Component {
  public:
    static constexpr float Lifetime = 1.0f;

    // Set by whoever spawns the star; used as it is, not normalised.
    engine::Vector3 direction;
    // World units per second.
    float speed = 0.0f;

    // The eight-star burst: one star toward each neighbour cell around `origin`, the diagonal ones
    // starting 0.7 out on each axis.
    static constexpr float BurstSpeed = 2.0f;
    static constexpr float BurstDiagonalOffset = 0.7f;
    static void SpawnBurst(engine::Engine& engine, const engine::Template& star, engine::Vector3 origin);

    static void Reflect(engine::TypeBuilder<StarMoveOutward>& t);
    void Start() override;
    void Update() override;
};

}  // namespace game
