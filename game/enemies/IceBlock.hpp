#pragma once

#include <memory>

#include "engine/core/Handle.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// The block an ice shot freezes an enemy into. The player kicks it by walking into it (or carries and
// throws it); sliding, it knocks away enemies for 100 points each and shatters against a wall for 100
// more, taking the frozen enemy with it. Children 0 to 3 are the shards, the frozen enemy is child 4.
class IceBlock : public ObjectPhysics {
  public:
    static constexpr float slideSpeed = 10.0f;
    static constexpr float kickThreshold = 0.1f;
    static constexpr float removeDelay = 0.5f;
    static constexpr int shardCount = 4;
    static constexpr int frozenChild = 4;

    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> hitWallSound;

    static void Reflect(engine::TypeBuilder<IceBlock>& t);

    // The body's set-up (an ice block is never dormant), then its own audio source.
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void onTouchWall(engine::GameObject& other) override;

    void BreakIce();
    // The push of a player's contact: positive sends the block right, negative left.
    static float KickOf(const engine::Collision2D& collision);

  private:
    bool broken_ = false;
};

}  // namespace game
