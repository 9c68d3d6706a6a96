/*
 * A hit from below, or a call by name, leads to ActivateZUVBlock, which gathers enemies by the two
 * flags, knocks each one away, plays the sound and destroys the block. The used_ flag is set
 * before any of this, so further contacts before the block is removed do nothing. With both flags
 * off the block still sounds and vanishes.
 */
#include "game/level/ZUVBlock.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/level/HitFromBelow.hpp"

namespace game {

void ZUVBlock::Reflect(engine::TypeBuilder<ZUVBlock>& t) {
    t.Field("changeVisibleEnemiesToKnockedAway", &ZUVBlock::changeVisibleEnemiesToKnockedAway)
        .Field("changeAllEnemiesToKnockedAway", &ZUVBlock::changeAllEnemiesToKnockedAway)
        .Field("playKickSounds", &ZUVBlock::playKickSounds)
        .Field("zuvblockSound", &ZUVBlock::zuvblockSound);
    t.Method("ActivateZUVBlock", &ZUVBlock::ActivateZUVBlock);
}

void ZUVBlock::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
}

void ZUVBlock::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsHitFromBelow(collision, transform())) ActivateZUVBlock();
}

// Turns the camera's view into a world rectangle and asks the physics world for colliders in it.
// An enemy without a collider on the "Enemy" layer is therefore not found, even when it is drawn
// on screen.
std::vector<EnemyAI*> ZUVBlock::GetVisibleEnemies() const {
    std::vector<EnemyAI*> enemies;
    const engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) {
        engine::Log::Error(ToString() + ": no main camera; no enemy counts as on screen");
        return enemies;
    }
    // Viewport corners run from (0, 0) to (1, 1); just their x and y go into the query.
    const engine::Vector3 a = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const engine::Vector3 b = camera->ViewportToWorldPoint({1.0f, 1.0f, 1.0f});
    const engine::LayerMask mask(engine().layers().GetMask({"Enemy"}));
    for (engine::Collider2D* collider :
         engine().Module<engine::PhysicsWorld>().OverlapAreaAll(a.xy(), b.xy(), mask)) {
        // Colliders on that layer whose own object has no EnemyAI are passed over.
        if (auto* enemy = collider->gameObject().GetComponent<EnemyAI>()) enemies.push_back(enemy);
    }
    return enemies;
}

std::vector<EnemyAI*> ZUVBlock::GetAllEnemies() const {
    return engine().FindObjectsOfType<EnemyAI>();
}

void ZUVBlock::ActivateZUVBlock() {
    if (used_) return;
    used_ = true;
    std::vector<EnemyAI*> enemies;
    if (changeVisibleEnemiesToKnockedAway) enemies = GetVisibleEnemies();
    if (changeAllEnemiesToKnockedAway) {
        const std::vector<EnemyAI*> all = GetAllEnemies();
        // With both flags on, an enemy on screen is in the list at least twice.
        enemies.insert(enemies.end(), all.begin(), all.end());
    }
    // Handles: a knock-away may remove an enemy that stands in the list again.
    std::vector<engine::Handle<EnemyAI>> handles;
    for (EnemyAI* enemy : enemies) handles.push_back(engine::HandleOf(enemy));
    for (const auto& handle : handles) {
        // The side is drawn anew for each entry, with about even odds: 0.3 passes true, -0.3
        // passes false.
        if (EnemyAI* enemy = handle.get())
            enemy->KnockAway(engine().random().Range(-1.0f, 1.0f) > 0.0f, playKickSounds);
    }
    if (zuvblockSound) {
        const engine::Camera* camera = engine::Camera::main(engine());
        // Without a main camera the sound comes from the block's own place.
        const engine::Vector3 at = camera ? camera->transform().position() : transform().position();
        // Played at a point and not through a source on the block, since the block is destroyed
        // right after.
        engine::AudioSource::PlayClipAtPoint(engine(), zuvblockSound, at, 1.0f);
    }
    engine().Destroy(gameObject());
}

}  // namespace game
