#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace game {

// A star of a star burst: flies along its direction for a second, then goes.
class StarMoveOutward : public engine::Component {
  public:
    static constexpr float Lifetime = 1.0f;

    // Set by whoever spawns the star; used as it is, not normalised.
    engine::Vector3 direction;
    // World units per second.
    float speed = 0.0f;

    static void Reflect(engine::TypeBuilder<StarMoveOutward>& t);
    void Start() override;
    void Update() override;
};

}  // namespace game
