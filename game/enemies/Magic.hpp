#pragma once

#include <memory>

#include "engine/core/Template.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace game {

// The wizard boss's spinning shot. It vanishes once, in a puff, when it meets a wall, the ground or a
// player; a player it hits is turned into pigPimbo.
class Magic : public EnemyAI {
  public:
    std::shared_ptr<const engine::Template> smoke;
    float smokeSize = 0.5f;
    float rotateSpeed = 1.0f;
    bool gone = false;
    std::shared_ptr<const engine::Template> pigPimbo;

    static void Reflect(engine::TypeBuilder<Magic>& t);

    void Update() override;
    void onTouchWall(engine::GameObject& other) override;
    void Land(engine::GameObject& other) override;
    void hitOnSide(engine::GameObject& player) override;

    void Dissapear();
};

}  // namespace game
