#pragma once

#include <optional>

#include "engine/core/Routine.hpp"
#include "game/enemies/Dartfin.hpp"

namespace game {

// A shot that looks ahead along its flight, sticks into the wall it reaches, stays a moment and fades out.
// It cannot be stomped: any touch hurts, and a side touch also removes it.
class Arrow : public Dartfin {
  public:
    float stuckInWallTime = 1.0f;
    bool stuckInWall = false;
    int stuckOrderInLayer = -2;  // behind the wall's tiles
    float stickInOffset = 0.1f;
    float fadeTime = 0.5f;
    std::optional<Hit> hit;

    static void Reflect(engine::TypeBuilder<Arrow>& t);

    // The body's step, then the look-ahead for a wall.
    void FixedUpdate() override;

    // Walls and ground neither turn nor knock it away.
    void onTouchWall(engine::GameObject& other) override;
    void Land(engine::GameObject& other) override;
    void hitByStomp(engine::GameObject& player) override;
    void hitOnSide(engine::GameObject& player) override;

    // The delayed call: the arrow comes to rest in the wall.
    void StickInGround();
    // The delayed call: starts FadeOut.
    void StartFadeOut();
    engine::Routine FadeOut();

    // The unit direction of flight, or zero when at rest.
    engine::Vector2 FlightDirection() const;

  private:
    void LookAhead();
};

}  // namespace game
