#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace engine {
class Animator;
}

namespace game {

class AnimatedSprite;

// A level object the level manager can freeze, resume or drop through the floor (the castle axe does).
// Registers itself in its first frame and leaves the registry when it goes.
class PauseableObject : public engine::Component {
  public:
    // Pausing leaves the animation running.
    bool dontPauseObjectAnimator = false;
    // Resuming leaves the animation stopped.
    bool resumeObjectAnimator = false;
    ObjectPhysics::ObjectMovement oldMovement = ObjectPhysics::ObjectMovement::still;
    // Required.
    engine::Handle<ObjectPhysics> objectPhysics;
    // Optional.
    engine::Handle<engine::Animator> animator;
    // Optional.
    engine::Handle<AnimatedSprite> animatedSprite;

    static void Reflect(engine::TypeBuilder<PauseableObject>& t);
    void Start() override;
    void OnDestroy() override;

    void Pause();
    void Resume();
    // No speed, nothing to stand on or bump into: it falls through everything below.
    void FallStraightDown();

  private:
    void SetAnimationRunning(bool running);
    bool registered_ = false;
};

}  // namespace game
