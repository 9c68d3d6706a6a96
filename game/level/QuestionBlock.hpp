#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "game/level/IGroundPoundable.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider2D;
class Collider2D;
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

// A question block, a brick (brickBlock) or an invisible block of either kind (isInvisible, shown by its
// first bump). A hit from below, a ground pound or a moving shell bumps it: it rises and falls, pops out
// its coins at once and raises its other items when it is back at rest. A big form breaks an empty brick.
class QuestionBlock : public engine::Component, public IGroundPoundable {
  public:
    using TemplateRef = std::shared_ptr<const engine::Template>;

    bool isInvisible = false;
    float bounceHeight = 0.5f;
    float bounceSpeed = 4.0f;
    bool brickBlock = false;
    std::vector<TemplateRef> spawnableItems;  // released in order; templates with a Coin are coins
    float itemMoveHeight = 1.0f;
    float itemMoveSpeed = 1.0f;
    engine::EventList<> onBlockActivated;  // fired on every hit from below
    engine::Vector2 originalPosition;      // the rest position, taken on the first frame
    std::shared_ptr<const engine::Sprite> emptyBlockSprite;
    bool canBounce = true;
    std::shared_ptr<const engine::AudioClip> itemRiseSound;
    engine::Handle<engine::AudioSource> audioSource;
    std::string popUpCoinAnimationName;
    int originalLayer = 3;  // the layer a revealed invisible block takes
    bool shouldContinueRiseUp = true;
    engine::Handle<engine::BoxCollider2D> boxCollider;

    static void Reflect(engine::TypeBuilder<QuestionBlock>& t);

    void Start() override;
    // A player's hit from below bumps the block (or breaks a brick under a big form).
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // A ground pound bumps the block, or breaks an empty brick under a big form; no enemy is defeated.
    void OnGroundPound(PimboMovement& player) override;
    // A moving shell touched the block: a brick breaks whatever the player's form, a question block bumps.
    void Activate();

    void QuestionBlockBounce();
    void BrickBlockBreak();
    // Knocks away the enemies standing on the block, 100 points each.
    void DefeatEnemy(const engine::Collider2D& playerCollider);
    void ChangeSprite();
    void PresentCoins(const std::vector<TemplateRef>& coins);
    void PresentItems(const std::vector<TemplateRef>& items);
    void StopRiseUp() { shouldContinueRiseUp = false; }
    void OnPlayerGrabItem() { shouldContinueRiseUp = false; }

  private:
    struct RisingItem {
        engine::Handle<engine::GameObject> item;
        std::vector<engine::Handle<engine::Component>> scripts;
        std::string ogTag;
        int ogLayer = 0;
    };

    engine::Routine Bounce();
    engine::Routine RiseUp(RisingItem rising);
    void ReactToHitFromBelow(const engine::Collision2D& collision);
    void Reveal();
    void ReportMissingPieces() const;
    engine::Vector3 RestPosition() const { return {originalPosition.x, originalPosition.y, 0.0f}; }
};

}  // namespace game
