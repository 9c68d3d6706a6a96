#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace game {

// The death animation object that replaces the player: it falls on its own ballistic path and, after its
// delay, asks the level manager to take a life.
class DeadPimbo : public engine::Component {
  public:
    float gravity = 0.0f;
    // The template gives the start value.
    engine::Vector2 velocity;
    int timeBeforeLoseLife = 1;

    static void Reflect(engine::TypeBuilder<DeadPimbo>& t);

    void Start() override;
    void Update() override;

    // Run by the delayed call "loseLife".
    void loseLife();
};

}  // namespace game
