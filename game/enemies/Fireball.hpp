#pragma once

#include <memory>

#include "engine/core/Handle.hpp"
#include "engine/core/Template.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace game {

class FirePower;

// The fire shot: bounces along by the body's step, knocks away the first enemy it touches for 100 points
// and bursts on a wall or on an enemy shots cannot hurt. However it ends, it gives the fire ability's
// place back.
class Fireball : public ObjectPhysics {
  public:
    static constexpr float removeDelay = 2.0f;

    engine::Handle<FirePower> firePowerScript;
    std::shared_ptr<const engine::AudioClip> hitWallSound;
    std::shared_ptr<const engine::Template> wallHitPrefab;
    bool hitEnemy = false;

    static void Reflect(engine::TypeBuilder<Fireball>& t);

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // A shot that leaves the view is over.
    void OnBecameInvisible() override;
    bool CheckWalls(engine::Vector3 p, float direction) override;
    // Landing means the bounce has died out: the shot ends.
    void Land(engine::GameObject& other) override;

    virtual void OnHitEnemy(engine::GameObject& enemy);
    virtual void hitWall();
    virtual void deleteFireball();

    bool deleted() const { return deleted_; }

  protected:
    void Burst();

  private:
    bool deleted_ = false;
};

}  // namespace game
