#include "game/level/ConveyorBelt.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void ConveyorBelt::Reflect(engine::TypeBuilder<ConveyorBelt>& t) {
    t.Field("left", &ConveyorBelt::left);
    t.Field("middle", &ConveyorBelt::middle);
    t.Field("right", &ConveyorBelt::right);
    t.Field("length", &ConveyorBelt::length);
    t.Field("speed", &ConveyorBelt::speed);
    t.Field("direction", &ConveyorBelt::direction);
}

float ConveyorBelt::GetDirectionMultiplier() const {
    return direction == ConveyorDirection::Right ? 1.0f : -1.0f;
}

void ConveyorBelt::Update() {
    engine::GameObject* player = engine().FindWithTag("Player");
    if (!player) return;
    if (player->transform().parent() != &transform()) return;
    CarryPlayer(player->transform());
}

// Moving the belt moves its child; the belt then goes back and the player stays moved.
void ConveyorBelt::CarryPlayer(engine::Transform& player) {
    const engine::Vector3 beltPosition = transform().position();
    transform().SetPosition(
        beltPosition +
        engine::Vector3(speed * GetDirectionMultiplier() * engine().time().deltaTime(), 0.0f, 0.0f));
    player.SetParent(nullptr);
    transform().SetPosition(beltPosition);
    player.SetParent(&transform());
}

}  // namespace game
