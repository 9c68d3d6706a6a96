/*
 * Turns contacts into motion and motion into damage. The impulse of a player's contact picks the
 * slide direction, a trigger overlap during the slide knocks an enemy away, and touching a wall
 * ends in BreakIce. BreakIce takes effect once, guarded by broken_, and finds the shards and the
 * frozen enemy by child index, so the order of the children matters.
 */
#include "game/enemies/IceBlock.hpp"

#include <array>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/level/StarMoveOutward.hpp"

namespace game {

using engine::Vector3;

namespace {

constexpr int kPoints = 100;
const std::array<Vector3, IceBlock::shardCount> kShardDirections{
    Vector3{1.0f, 1.0f, 0.0f}, Vector3{-1.0f, 1.0f, 0.0f}, Vector3{1.0f, -1.0f, 0.0f},
    Vector3{-1.0f, -1.0f, 0.0f}};

void AddPoints() {
    if (GameManager* manager = GameManager::Instance()) manager->AddScorePoints(kPoints);
}

}  // namespace

void IceBlock::Reflect(engine::TypeBuilder<IceBlock>& t) {
    t.Field("hitWallSound", &IceBlock::hitWallSound);
    t.Method("BreakIce", &IceBlock::BreakIce);
}

void IceBlock::Start() {
    ObjectPhysics::Start();
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
}

// Adds up the horizontal part of each contact's impulse. A side contact with normal (1, 0) and
// normalImpulse 0.5 adds 0.5; a flat one with normal (0, 1) adds only its tangentImpulse. No
// contacts give 0, which counts as no kick.
float IceBlock::KickOf(const engine::Collision2D& collision) {
    float kick = 0.0f;
    for (const engine::ContactPoint2D& c : collision.contacts)
        kick += c.normal.x * c.normalImpulse + c.tangentImpulse * c.normal.y;
    return kick;
}

void IceBlock::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    engine::Log::Info("collision with " + other.tag());
    if (!other.CompareTag("Player")) return;
    const float kick = KickOf(collision);
    engine::Log::Info(std::to_string(kick));
    // Kicks from -0.1 to 0.1 change nothing. Both branches set a positive speed, because the
    // direction is held in movingLeft and not in the sign of velocity.x.
    if (kick > kickThreshold) {
        movingLeft = false;
        velocity.x = slideSpeed;
    } else if (kick < -kickThreshold) {
        movingLeft = true;
        velocity.x = slideSpeed;
    }
}

void IceBlock::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& target = other.gameObject();
    if (!target.CompareTag("Enemy") || velocity.x == 0.0f) return;
    // The enemy frozen inside rides along; it is not in the way.
    if (target.transform().IsChildOf(transform())) return;
    auto* enemy = target.GetComponent<EnemyAI>();
    if (!enemy) return;
    enemy->KnockAway(movingLeft, true);
    AddPoints();
}

void IceBlock::onTouchWall(engine::GameObject& other) {
    ObjectPhysics::onTouchWall(other);
    // Two blocks that meet both break, and each adds its own 100 points. BreakIce does not call
    // back into this method, so there is no loop.
    if (auto* block = other.GetComponent<IceBlock>()) block->BreakIce();
    BreakIce();
}

void IceBlock::BreakIce() {
    if (broken_) return;
    // Set before anything else, because the object lives on for removeDelay and a second call in
    // that time would score again.
    broken_ = true;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    movement = ObjectMovement::still;
    if (engine::AudioSource* source = audioSource.get(); source && hitWallSound)
        source->PlayOneShot(hitWallSound);
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        // The frozen enemy may draw from a child of its own.
        if (auto* sprite = child.GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(true);
        child.SetActive(true);
    }
    AddPoints();
    // Shard i takes direction i, one diagonal each. The childCount test lets a block with fewer
    // children break too.
    for (int i = 0; i < shardCount && i < t.childCount(); ++i) {
        if (auto* shard = t.GetChild(i)->gameObject().GetComponent<StarMoveOutward>())
            shard->direction = kShardDirections[static_cast<size_t>(i)];
    }
    // The loop above also switched the frozen enemy on; it is destroyed here, while the shards
    // stay until the block itself goes.
    if (t.childCount() > frozenChild) engine().Destroy(t.GetChild(frozenChild)->gameObject());
    engine().Destroy(gameObject(), removeDelay);
}

}  // namespace game
