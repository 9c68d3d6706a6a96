#pragma once

#include "engine/core/GameObject.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Axe;

// Shows an object a while after an axe has broken its bridge.
class ActivateAfterTime : public engine::Component {
  public:
    engine::Handle<Axe> axeScript;
    engine::Handle<engine::GameObject> objectToActivate;
    // Seconds, counted once the bridge is broken.
    float timerAfterBridgeDestroy = 3.0f;
    engine::Handle<engine::SpriteRenderer> attachedSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> objectToActivateSpriteRenderer;
    engine::Handle<engine::Animator> objectToActivateAnimator;

    static void Reflect(engine::TypeBuilder<ActivateAfterTime>& t);
    void Start() override;
    void Update() override;
};

}  // namespace game
