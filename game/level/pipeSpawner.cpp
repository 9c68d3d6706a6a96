/*
 * Start sets up a repeating call of SpawnEnemy, which makes an enemy if the cap allows and hands
 * it to the MoveOut coroutine. While it slides, the enemy's own movement and collider are off;
 * MoveOut gives them back once it is clear of the pipe. The enemies list holds handles to what was
 * made, and Update prunes it so that freed places can be filled again.
 */
#include "game/level/pipeSpawner.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void pipeSpawner::Reflect(engine::TypeBuilder<pipeSpawner>& t) {
    t.Field("enemy", &pipeSpawner::enemy)
        .Field("spawnOffset", &pipeSpawner::spawnOffset)
        .Field("movement", &pipeSpawner::movement)
        .Field("spawnRate", &pipeSpawner::spawnRate)
        .Field("maxEnemies", &pipeSpawner::maxEnemies)
        .Field("audioSource", &pipeSpawner::audioSource);
    t.Method("SpawnEnemy", &pipeSpawner::SpawnEnemy);
}

void pipeSpawner::Start() {
    enemies.clear();
    if (!enemy) {
        engine::Log::Error("pipeSpawner '" + gameObject().name() + "': required 'enemy' is not set");
        return;
    }
    if (spawnRate > 0.0f) {
        InvokeRepeating("SpawnEnemy", 0.0f, spawnRate);
    } else {
        // A period of zero would repeat without end inside one frame.
        engine::Log::Error("pipeSpawner '" + gameObject().name() +
                           "': 'spawnRate' must be above 0; it spawns once");
        Invoke("SpawnEnemy", 0.0f);
    }
    // Read from the template because SpawnEnemy sets each made enemy to still; MoveOut needs this
    // value to set it going again.
    if (const auto body = enemy->Peek<ObjectPhysics>(engine())) objectMovement = body->movement;
}

void pipeSpawner::Update() {
    // An enemy already marked for destruction frees its place at once, without waiting for its
    // handle to go empty.
    std::erase_if(enemies,
                  [](const engine::Handle<engine::GameObject>& e) { return !e || e->destroyRequested(); });
}

engine::Vector3 pipeSpawner::SpawnPoint() const {
    const engine::Vector3 p = transform().position();
    // The offset is added along the world axes; the pipe's rotation and scale do not affect it.
    return {p.x + spawnOffset.x, p.y + spawnOffset.y, p.z};
}

void pipeSpawner::SpawnEnemy() {
    // At the cap this call is skipped, but the repeating timer runs on and tries again next
    // period. The default cap of 0 spawns nothing.
    if (!enemy || static_cast<int>(enemies.size()) >= maxEnemies) return;
    engine::GameObject* made = engine().Instantiate(*enemy, SpawnPoint());
    if (!made) return;
    // Counted whether or not it slides out, so the cap holds for every spawner.
    enemies.push_back(made->handle());
    // With no slide velocity the enemy would never get past OutDistance, so it starts at the spawn
    // point with its own movement and collider untouched.
    if (movement == engine::Vector2::zero()) return;
    // Still keeps the enemy's own physics step from moving it against the slide, and the disabled
    // collider keeps it from touching the pipe.
    if (auto* body = made->GetComponent<ObjectPhysics>())
        body->movement = ObjectPhysics::ObjectMovement::still;
    if (auto* collider = made->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    int sortingLayer = 0;
    if (auto* sprite = made->GetComponent<engine::SpriteRenderer>()) {
        // Saved before it is overwritten below, so that MoveOut can restore it.
        sortingLayer = sprite->sortingLayerID();
        made->transform().SetParent(transform().parent());
        // Behind the pipe while it comes out.
        sprite->SetSortingLayerID(0);
        sprite->sortingOrder = -1;
    }
    StartCoroutine(MoveOut(made->handle(), sortingLayer));
}

engine::Routine pipeSpawner::MoveOut(engine::Handle<engine::GameObject> made, int sortingLayer) {
    // Taken once at the start, so the distance is measured from where the slide began.
    const engine::Vector3 spawn = SpawnPoint();
    // The handle turns empty if the enemy is destroyed on the way, which ends the coroutine.
    while (made) {
        engine::Transform& t = made->transform();
        const float dt = engine().time().deltaTime();
        t.SetPosition(t.position() + engine::Vector3(movement.x * dt, movement.y * dt, 0.0f));
        const engine::Vector3 p = t.position();
        // With movement (0, 2) the enemy passes a distance of 1 after slightly more than half a
        // second.
        if (engine::Vector2::Distance({p.x, p.y}, {spawn.x, spawn.y}) > OutDistance) {
            if (auto* body = made->GetComponent<ObjectPhysics>()) body->movement = objectMovement;
            if (auto* sprite = made->GetComponent<engine::SpriteRenderer>()) {
                sprite->SetSortingLayerID(sortingLayer);
                sprite->sortingOrder = 0;
            }
            if (auto* collider = made->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace game
