#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class ObjectPhysics;

// Throws the player (and, with objectBounce, object-physics bodies) up from its top, or sideways away from
// its sides. It sounds only while on screen.
class Trampoline : public engine::Component {
  public:
    bool objectBounce = false;
    float playerBouncePower = 10.0f;
    float objectBouncePower = 25.0f;
    bool sideways = false;
    bool isVisible = false;

    static void Reflect(engine::TypeBuilder<Trampoline>& t);

    // The "Bounce" trigger of its animation, and its sound while visible.
    void Bounce();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }

  private:
    void BouncePlayer(engine::GameObject& player, engine::Vector2 push);
    void BounceObject(ObjectPhysics& body);
};

}  // namespace game
