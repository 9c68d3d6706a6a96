#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
}

namespace game {

// A banana peel: a player stepping on it tumbles until it lands (once per tumble).
class Banana : public engine::Component {
  public:
    bool isSlipping = false;  // when set the banana ignores the player
    engine::Handle<engine::Animator> animator;

    static void Reflect(engine::TypeBuilder<Banana>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // For the scene.
    void SadBanana();
};

}  // namespace game
