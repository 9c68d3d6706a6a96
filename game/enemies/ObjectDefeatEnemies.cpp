/*
 * Passes touched objects to Strike or KnockAwayEnemy, with FliesLeft giving the direction for
 * both. One trigger overlap can run both: Strike for an object with ObjectPhysics, then the
 * knock-away for one tagged "Enemy". A solid collision does only the second.
 */
#include "game/enemies/ObjectDefeatEnemies.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace game {

void ObjectDefeatEnemies::Reflect(engine::TypeBuilder<ObjectDefeatEnemies>& t) {
    t.Field("hitPrefab", &ObjectDefeatEnemies::hitPrefab);
}

bool ObjectDefeatEnemies::FliesLeft(const engine::GameObject& other) const {
    // A target at x = 4 and a hitbox at 2 give true; equal positions give false, so the target
    // flies right.
    return other.transform().position().x > transform().position().x;
}

void ObjectDefeatEnemies::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<ObjectPhysics>()) Strike(other);
    if (other.gameObject().CompareTag("Enemy")) KnockAwayEnemy(other.gameObject());
}

void ObjectDefeatEnemies::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Enemy"))
        KnockAwayEnemy(*collision.gameObject);
}

void ObjectDefeatEnemies::Strike(engine::Collider2D& other) {
    engine::GameObject& target = other.gameObject();
    // Not tested for null: the caller has already found an ObjectPhysics on this object.
    auto* body = target.GetComponent<ObjectPhysics>();
    engine::Log::Info("ObjectPhysics component found!");
    if (auto* sprite = target.GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 1;
    if (hitPrefab) {
        const engine::Vector2 at = other.ClosestPoint(transform().position().xy());
        engine().Instantiate(*hitPrefab, {at.x, at.y, 0.0f});
    }
    // Only a disabled body is woken and flung here; one already enabled gets just the sorting
    // order and the effect.
    if (!body->enabled()) {
        engine::Log::Info("ObjectPhysics is disabled. Enabling now...");
        body->SetEnabled(true);
        body->KnockAway(FliesLeft(target), true);
        other.SetEnabled(false);
    }
    // Switches off the other game behaviours on the hitbox's own object, not the target's; this
    // component and any ObjectPhysics keep running.
    for (const auto& c : gameObject().components()) {
        if (c.get() == this || !c->IsGameBehaviour() || dynamic_cast<ObjectPhysics*>(c.get())) continue;
        c->SetEnabled(false);
    }
}

void ObjectDefeatEnemies::KnockAwayEnemy(engine::GameObject& other) const {
    // Objects tagged "Enemy" without an enemy behaviour are left alone.
    if (auto* enemy = other.GetComponent<EnemyAI>()) enemy->KnockAway(FliesLeft(other), true);
}

}  // namespace game
