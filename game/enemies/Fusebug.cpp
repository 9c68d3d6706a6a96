/*
 * Runs a walking enemy that turns into a bomb. A stomp, a fire shot or a primed starting state
 * leads to ToPrimed, which starts the countdown to explode; after that, a player's touch kicks the
 * bomb instead of hurting the player. While it moves, a primed bomb knocks away enemies it
 * touches. Awake has to run before any priming, because it stores the carryable setting that
 * ToPrimed gives back.
 */
#include "game/enemies/Fusebug.hpp"

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/enemies/Fireball.hpp"
#include "game/enemies/StompRules.hpp"
#include "game/level/BreakableBlocks.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void Fusebug::Reflect(engine::TypeBuilder<Fusebug>& t) {
    t.Field("state", &Fusebug::state)
        .Field("kickForce", &Fusebug::kickForce)
        .Field("explodeTime", &Fusebug::explodeTime)
        .Field("explodeRadius", &Fusebug::explodeRadius)
        .Field("explosionObject", &Fusebug::explosionObject);
    t.Method("explode", &Fusebug::explode)
        .Method("ToWalking", &Fusebug::ToWalking)
        .Method("ToPrimed", &Fusebug::ToPrimed);
}

void Fusebug::Awake() {
    // The configured value is put aside and carrying is switched off, so the enemy cannot be
    // picked up while it walks.
    internalCarryable = carryable;
    carryable = false;
    // Fetched here rather than in Start because the ToPrimed call below already uses the animator.
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (state == EnemyState::primed) {
        // Priming happens once: the starting state only marks where the countdown begins.
        state = EnemyState::walking;
        ToPrimed();
    }
}

void Fusebug::Start() {
    EnemyAI::Start();
    if (!animator) engine::Log::Error(ToString() + ": no Animator; the primed look is skipped");
    if (!audioSource) engine::Log::Error(ToString() + ": no AudioSource; its sounds are skipped");
}

void Fusebug::Update() {
    ObjectPhysics::Update();
    // Off only for a primed bomb moving on both axes: (3, 5) switches it off, while a slide at (3,
    // 0) keeps it on.
    checkObjectCollision = state == EnemyState::walking || velocity.x == 0.0f || velocity.y == 0.0f;
}

void Fusebug::ToPrimed() {
    // A further hit on a primed bomb does not restart the countdown; it only stops the sideways
    // motion, which is done outside this block.
    if (state != EnemyState::primed) {
        state = EnemyState::primed;
        if (engine::Animator* anim = animator.get()) anim->SetTrigger("prime");
        if (internalCarryable) carryable = true;
        bounceOffWalls = false;
        stopAfterLand = true;
        Invoke("explode", explodeTime);
    }
    velocity.x = 0.0f;
}

void Fusebug::kickBomb(bool direction) {
    if (engine::AudioSource* audio = audioSource.get(); audio && knockAwaySound)
        audio->PlayOneShot(knockAwaySound);
    objectState = ObjectState::falling;
    movingLeft = direction;
    // Replaces the velocity instead of adding to it, so repeated kicks do not build up speed. The
    // side comes from movingLeft.
    velocity = kickForce;
}

void Fusebug::KickAwayFrom(const engine::GameObject& player) {
    // A player at x 4 kicks a bomb at x 2 to the left, away from the player.
    kickBomb(player.transform().position().x > transform().position().x);
}

void Fusebug::hitByStomp(engine::GameObject& player) {
    // Stomping a primed bomb gives no bounce and no points, only the kick.
    if (state == EnemyState::primed) {
        KickAwayFrom(player);
        return;
    }
    StompRules::Bounce(player);
    StompRules::AddDefeatPoints();
    if (engine::AudioSource* audio = audioSource.get()) audio->Play();
    ToPrimed();
}

void Fusebug::hitOnSide(engine::GameObject& player) {
    if (state == EnemyState::primed) {
        KickAwayFrom(player);
        return;
    }
    // Bypasses the base reaction, so neither customDeath nor onPlayerDamaged comes into play.
    if (auto* m = player.GetComponent<PimboMovement>()) m->damagePimbo(false);
}

void Fusebug::touchNonPlayer(engine::GameObject& other) {
    if (other.CompareTag("Projectile")) {
        if (auto* shot = other.GetComponent<Fireball>()) {
            // Priming has to come before the kick, since ToPrimed zeroes the sideways velocity
            // that the kick sets.
            ToPrimed();
            kickBomb(shot->movingLeft);
            return;
        }
    }
    // A primed bomb lying still leaves enemies alone.
    if (!other.CompareTag("Enemy") || state != EnemyState::primed || !Moving()) return;
    // "Enemy"-tagged objects without an enemy behaviour are skipped.
    if (auto* enemy = other.GetComponent<EnemyAI>()) enemy->KnockAway(movingLeft, true);
}

void Fusebug::explode() {
    // The countdown goes on while the bomb is carried, so it is freed from the player before it is
    // destroyed.
    if (carried) escapePimbo();
    // Taken once before the reactions, so the bomb's own knock-away cannot shift the centre or the
    // place of the explosion object.
    const engine::Vector3 p = transform().position();
    const std::vector<engine::Collider2D*> found =
        engine().Module<engine::PhysicsWorld>().OverlapCircleAll({p.x, p.y}, explodeRadius);
    // Handles, since a reaction may remove what a later collider belongs to.
    std::vector<engine::Handle<engine::Collider2D>> colliders;
    colliders.reserve(found.size());
    for (engine::Collider2D* c : found) colliders.push_back(engine::HandleOf(c));
    for (const auto& handle : colliders) {
        engine::Collider2D* c = handle.get();
        // Null when an earlier reaction in this loop has already removed the collider.
        if (!c) continue;
        engine::GameObject& target = c->gameObject();
        // Bricks are recognised by component before any tag is read, and each collider gets at
        // most one kind of reaction.
        if (auto* brick = target.GetComponent<BreakableBlocks>()) {
            brick->Break();
        } else if (target.CompareTag("Player")) {
            if (auto* m = target.GetComponent<PimboMovement>()) m->damagePimbo(false);
        } else if (target.CompareTag("Enemy")) {
            // The bomb's own collider is among them: it knocks itself away just before it goes.
            if (auto* enemy = target.GetComponent<EnemyAI>())
                enemy->KnockAway(p.x > target.transform().position().x, true);
        }
    }
    if (explosionObject) engine().Instantiate(*explosionObject, p);
    engine().Destroy(gameObject());
}

}  // namespace game
