#pragma once

#include <memory>

#include "engine/core/EventList.hpp"
#include "engine/core/Template.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace game {

class PimboMovement;

// The base of every enemy and boss. An enemy sleeps (switched off) until it is first seen, then sorts a
// touching player into a star-power hit, spin jump, ground pound, stomp or side hit and hands it to the
// matching reaction below. The defaults make an enemy that cannot be stomped: everything from above counts
// as a side hit, which damages the player. The reactions are what enemy kinds replace.
class EnemyAI : public ObjectPhysics {
  public:
    enum class SpinJumpEffect : int32_t {
        bounceOff = 0,  // the spinning player bounces off
        poof = 1,       // the enemy vanishes in a puff and the player bounces
        stomp = 2,      // counts as a stomp
    };

    bool canBeFireballed = true;
    float stompHeight = 0.2f;
    std::shared_ptr<const engine::Template> heldItem;
    engine::Vector3 itemSpawnOffset;
    std::shared_ptr<const engine::Template> customDeath;
    engine::EventList<engine::GameObject*> onPlayerDamaged;
    SpinJumpEffect spinJumpEffect = SpinJumpEffect::bounceOff;
    bool isVisible = false;
    bool appeared = false;

    static void Reflect(engine::TypeBuilder<EnemyAI>& t);

    // --- engine hooks ---
    // First-frame set-up of the body, then the enemy falls dormant until first seen.
    void Start() override;
    // Releases a held item when the enemy leaves the game by any road (not while its scene unloads).
    void OnDestroy() override;
    // The first sighting wakes the enemy for good.
    void OnBecameVisible() override;
    // A knocked-away enemy that leaves the screen is removed.
    void OnBecameInvisible() override;
    // A collider entered the enemy's trigger: a player is classified, anything else is touchNonPlayer.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // --- reactions an enemy kind may replace ---
    // A player touched the enemy; sorts the contact and calls one of the reactions below.
    virtual void hitByPlayer(engine::GameObject& player);
    // The player has star power: knocked away for 100 points.
    virtual void hitByStarPower(engine::GameObject& player);
    // The player's feet came down on the enemy. Default: a side hit.
    virtual void hitByStomp(engine::GameObject& player);
    // A spin jump landed on the enemy; spinJumpEffect decides.
    virtual void hitBySpinJump(PimboMovement& player);
    // A ground pound landed on the enemy. Default: a side hit.
    virtual void hitByGroundPound(PimboMovement& player);
    // The player ran into the enemy: damage, or the custom death for a small player.
    virtual void hitOnSide(engine::GameObject& player);
    // Something other than a player entered the trigger. Default: nothing.
    virtual void touchNonPlayer(engine::GameObject& other);
    // The cape struck; `hitFromLeft` is the caped player's facing-right flag.
    virtual void OnCapeAttack(bool hitFromLeft);

    // The body's knock-away, then the held item is released.
    void KnockAway(bool direction, bool sound, std::optional<KnockAwayType> overrideType = std::nullopt,
                   std::optional<engine::Vector2> overrideVelocity = std::nullopt) override;

    bool IsVisible() const { return isVisible; }
    // Creates the held item once, at the enemy's position plus itemSpawnOffset.
    void releaseItem();
    // The y the player's feet are at for the contact test.
    static float PlayerFeetY(float bodyY, float colliderHeight, bool small);
};

}  // namespace game

template <>
struct engine::EnumNames<game::EnemyAI::SpinJumpEffect> {
    using E = game::EnemyAI::SpinJumpEffect;
    static constexpr std::pair<const char*, E> values[] = {
        {"bounceOff", E::bounceOff}, {"poof", E::poof}, {"stomp", E::stomp}};
};
