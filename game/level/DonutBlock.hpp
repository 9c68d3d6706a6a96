#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"
#include "game/level/IDestructible.hpp"

namespace engine {
class Animator;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The falling block: a rider (any child beside its sprite) for dropTime makes it shake, then fall for
// dropTime; regenerateTime later it is back in its place. Its object is tagged "MovingPlatform" so that a
// player standing on it becomes its child.
class DonutBlock : public engine::Component, public IDestructible {
  public:
    float dropTime = 3.0f;
    float regenerateTime = 3.0f;
    float fallSpeed = 0.5f;
    std::shared_ptr<const engine::Sprite> normalSprite;
    std::shared_ptr<const engine::Sprite> droppedSprite;
    bool isPlayerOn = false;
    bool isDropping = false;
    bool isRegenerating = false;
    float timeOnBlock = 0.0f;
    engine::Vector3 initialPosition;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Animator> animator;

    static void Reflect(engine::TypeBuilder<DonutBlock>& t);

    void Start() override;
    void Update() override;
    // Called by the giant crusher boss; it only says so.
    void OnDestruction() override;

  private:
    engine::Routine Drop();
    engine::Routine Regenerate();
    void Show(const std::shared_ptr<const engine::Sprite>& look);
    void SetShaking(bool on);
};

}  // namespace game
