/*
 * Moves a shot by the body's step and ends it on an enemy, a wall, the ground, lava or on leaving
 * the view. Those ends all lead to deleteFireball, where deleted_ lets just one call through. The
 * object then stays for removeDelay, unseen and without its collider, which leaves its audio
 * source time to finish the burst sound.
 */
#include "game/enemies/Fireball.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/IceBlock.hpp"
#include "game/player/FirePower.hpp"

namespace game {

namespace {
constexpr int kHitPoints = 100;
}  // namespace

void Fireball::Reflect(engine::TypeBuilder<Fireball>& t) {
    t.Field("hitWallSound", &Fireball::hitWallSound).Field("wallHitPrefab", &Fireball::wallHitPrefab);
    t.Method("hitWall", &Fireball::hitWall).Method("deleteFireball", &Fireball::deleteFireball);
}

void Fireball::Update() {
    ObjectPhysics::Update();
    // Sinking in lava ends the shot like a burst, so the ability gets its place back.
    if (objectState == ObjectState::onLava && !deleted_) deleteFireball();
}

void Fireball::OnTriggerEnter2D(engine::Collider2D& other) {
    // The shot can touch several colliders before it is removed; only the first enemy counts.
    if (hitEnemy || deleted_) return;
    engine::GameObject& target = other.gameObject();
    auto* enemy = target.GetComponent<EnemyAI>();
    // An enemy frozen in an ice block is out of reach of shots.
    if (!enemy || target.GetComponentInParent<IceBlock>()) return;
    if (enemy->canBeFireballed)
        OnHitEnemy(target);
    else
        hitWall();
}

void Fireball::OnHitEnemy(engine::GameObject& enemy) {
    // Set before the knock-away, so a further contact cannot score a second time.
    hitEnemy = true;
    if (GameManager* manager = GameManager::Instance()) manager->AddScorePoints(kHitPoints);
    // The enemy is thrown the way the shot was travelling.
    if (auto* ai = enemy.GetComponent<EnemyAI>()) ai->KnockAway(movingLeft, true);
    deleteFireball();
}

void Fireball::OnBecameInvisible() {
    if (!deleted_) deleteFireball();
}

bool Fireball::CheckWalls(engine::Vector3 p, float direction) {
    // An ended shot reports no wall, so the body takes no further wall contact from it.
    if (deleted_ || !ObjectPhysics::CheckWalls(p, direction)) return false;
    hitWall();
    return true;
}

void Fireball::Land(engine::GameObject& other) {
    ObjectPhysics::Land(other);
    // Ends without Burst: landing gives neither the wall sound nor the hit effect.
    if (!deleted_) deleteFireball();
}

void Fireball::Burst() {
    if (auto* audio = GetComponent<engine::AudioSource>(); audio && hitWallSound)
        audio->PlayOneShot(hitWallSound);
    if (wallHitPrefab) engine().Instantiate(*wallHitPrefab, transform().position());
}

void Fireball::hitWall() {
    if (deleted_) return;
    Burst();
    deleteFireball();
}

void Fireball::deleteFireball() {
    // Once only: a second call would give the ability a place it never lent.
    if (deleted_) return;
    // Set before the calls below, so one that leads back here returns at once.
    deleted_ = true;
    if (FirePower* power = firePowerScript.get()) power->onFireballDestroyed();
    if (engine::Collider2D* collider = OwnCollider()) collider->SetEnabled(false);
    for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetEnabled(false);
    movement = ObjectMovement::still;
    // Hooks such as Update can still run during the delay, which is why they test deleted_
    // themselves.
    engine().Destroy(gameObject(), removeDelay);
}

}  // namespace game
