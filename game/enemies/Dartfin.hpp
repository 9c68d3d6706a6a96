#pragma once

#include <memory>

#include "game/enemies/EnemyAI.hpp"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A flying shot enemy launched by a cannon: it points along its flight, plays a sound when first seen, is
// knocked away for 100 points by a stomp or a ground pound, and bounces off backwards from walls and ground.
class Dartfin : public EnemyAI {
  public:
    static constexpr engine::Vector2 kStompedDrift{1.0f, 0.0f};

    bool rotateToMovement = true;
    std::shared_ptr<const engine::AudioClip> appearSound;
    float appearSoundVolume = 0.2f;

    static void Reflect(engine::TypeBuilder<Dartfin>& t);

    // The enemy's first frame (it falls dormant), turned to its flight at once.
    void Start() override;
    // The body's per-frame work, then the turn to its flight.
    void Update() override;
    // The appear sound on the first sighting only.
    void OnBecameVisible() override;

    void onTouchWall(engine::GameObject& other) override;
    // The landing bounces it back; it is never grounded.
    void Land(engine::GameObject& other) override;
    void hitByStomp(engine::GameObject& player) override;
    void hitByGroundPound(PimboMovement& player) override;

    // Turns the object to its direction of flight; the sprite is drawn pointing left.
    virtual void RotateToMovement();

  protected:
    // The first sprite renderer on the object or its children.
    engine::SpriteRenderer* Sprite() const;

  private:
    void StompedKnockAway();
};

}  // namespace game
