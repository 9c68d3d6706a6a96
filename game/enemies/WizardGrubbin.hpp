#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"
#include "game/enemies/Grubbin.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
struct Collision2D;
}  // namespace engine

namespace game {

// The floating wizard boss. It bobs in place, glides between preset points and dives along a preset path
// when the scene says so, and shoots its magic at the player while on screen. A player it meets on the
// first leg of a dive is crushed; one stomp defeats it, and it drops its wand.
class WizardGrubbin : public Grubbin {
  public:
    using TemplateRef = std::shared_ptr<const engine::Template>;

    float shootRate = 1.0f;
    engine::Vector3 moveToPosition;
    engine::Vector3 realPosition;
    engine::Vector3 prevPosition;
    bool moveInitiated = false;
    float moveSpeed = 1.0f;
    TemplateRef magicPrefab;
    engine::Vector2 magicOffset;
    float shootSpeed = 1.0f;
    TemplateRef wandPrefab;
    // The dropped wand once it has been created.
    engine::Handle<engine::GameObject> droppedWand;
    TemplateRef hitSpike;
    engine::Handle<engine::GameObject> spikeEffect;
    engine::Handle<engine::GameObject> player;
    std::shared_ptr<const engine::AudioClip> shootSound;
    std::shared_ptr<const engine::AudioClip> moveSound;
    float t = 0.0f;
    bool shootingAllowed = true;
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::Animator> animator;
    std::vector<engine::Vector2> positions;
    std::vector<engine::Vector2> divePositions;
    int currentDivePos = -1;
    float bobbingSpeed = 1.0f;
    float bobbingHeight = 0.5f;
    TemplateRef crushedPimbo;

    static void Reflect(engine::TypeBuilder<WizardGrubbin>& t);

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void hitByStomp(engine::GameObject& player) override;

    // Called from the scene.
    void MoveToPosition(int position);
    void DiveDown();
    void StartShooting();
    void StopShooting();

    engine::Routine Shoot();
    void ShootMagic();
    engine::Routine UpdateWandRotation();

  private:
    bool Crushed() const { return state == EnemyState::crushed; }
    void GlideTo(engine::Vector2 target);
};

}  // namespace game
