#pragma once

#include "game/enemies/Fireball.hpp"

namespace game {

// The ice shot: freezes the first enemy it touches into an ice block (no points) and bursts at its second
// bounce.
class Iceball : public Fireball {
  public:
    std::shared_ptr<const engine::Template> smallIceBlock;
    std::shared_ptr<const engine::Template> bigIceBlock;
    std::shared_ptr<const engine::Template> longIceBlock;
    int groundHits = 0;

    static void Reflect(engine::TypeBuilder<Iceball>& t);

    void OnBounced() override;
    void OnHitEnemy(engine::GameObject& enemy) override;
};

}  // namespace game
