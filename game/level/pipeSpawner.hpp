#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Template;
}  // namespace engine

namespace game {

// Sends an enemy out of a pipe on a fixed period, sliding it out behind the pipe with its collider off,
// and keeps at most maxEnemies of them alive.
class pipeSpawner : public engine::Component {
  public:
    std::shared_ptr<const engine::Template> enemy;
    engine::Vector2 spawnOffset;
    engine::Vector2 movement;  // slide-out velocity, world units per second
    float spawnRate = 0.0f;    // seconds between spawns; must be above 0 to repeat
    int maxEnemies = 0;
    engine::Handle<engine::AudioSource> audioSource;
    std::vector<engine::Handle<engine::GameObject>> enemies;
    ObjectPhysics::ObjectMovement objectMovement = ObjectPhysics::ObjectMovement::sliding;

    // Beyond this distance from the spawn point an enemy is out of the pipe.
    static constexpr float OutDistance = 1.0f;

    static void Reflect(engine::TypeBuilder<pipeSpawner>& t);
    void Start() override;
    void Update() override;
    void SpawnEnemy();

  private:
    engine::Routine MoveOut(engine::Handle<engine::GameObject> made, int sortingLayer);
    engine::Vector3 SpawnPoint() const;
};

}  // namespace game
