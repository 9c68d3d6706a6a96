#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A hitbox that knocks away the enemies it touches and wakes and flings the object-physics bodies it
// touches, with a hit effect where it struck. No points.
class ObjectDefeatEnemies : public engine::Component {
  public:
    std::shared_ptr<const engine::Template> hitPrefab;

    static void Reflect(engine::TypeBuilder<ObjectDefeatEnemies>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    void Strike(engine::Collider2D& other);
    void KnockAwayEnemy(engine::GameObject& other) const;
    // Whether `other` lies to the right of the hitbox: it then flies to the left, over the hitbox.
    bool FliesLeft(const engine::GameObject& other) const;
};

}  // namespace game
