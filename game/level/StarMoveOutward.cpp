/*
 * Moves a star in a straight line at constant speed and removes it after Lifetime seconds. The
 * spawner sets direction and speed after instantiating it; SpawnBurst is one such spawner, sending
 * eight stars out around a point.
 */
#include "game/level/StarMoveOutward.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void StarMoveOutward::Reflect(engine::TypeBuilder<StarMoveOutward>& t) {
    t.Field("direction", &StarMoveOutward::direction);
    t.Field("speed", &StarMoveOutward::speed);
}

void StarMoveOutward::SpawnBurst(engine::Engine& engine, const engine::Template& star,
                                 engine::Vector3 origin) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            // A diagonal star starts at (0.7, 0.7), about 0.99 from the origin, so all eight begin
            // on nearly the same circle.
            const float m = (dx != 0 && dy != 0) ? BurstDiagonalOffset : 1.0f;
            const engine::Vector3 offset{m * static_cast<float>(dx), m * static_cast<float>(dy), 0.0f};
            engine::GameObject* copy = engine.Instantiate(star, origin + offset);
            if (!copy) continue;
            if (StarMoveOutward* mover = copy->GetComponent<StarMoveOutward>()) {
                // The direction keeps its raw length, so a diagonal star covers about 2.83 units
                // per second against 2 for a straight one.
                mover->direction = {static_cast<float>(dx), static_cast<float>(dy), 0.0f};
                mover->speed = BurstSpeed;
            }
        }
    }
}

void StarMoveOutward::Start() {
    engine().Destroy(gameObject(), Lifetime);
}

void StarMoveOutward::Update() {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + direction * (speed * engine().time().deltaTime()));
}

}  // namespace game
