#include "game/level/StarMoveOutward.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void StarMoveOutward::Reflect(engine::TypeBuilder<StarMoveOutward>& t) {
    t.Field("direction", &StarMoveOutward::direction);
    t.Field("speed", &StarMoveOutward::speed);
}

void StarMoveOutward::Start() {
    engine().Destroy(gameObject(), Lifetime);
}

void StarMoveOutward::Update() {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + direction * (speed * engine().time().deltaTime()));
}

}  // namespace game
