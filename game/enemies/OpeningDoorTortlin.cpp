/*
 * Passes every wall contact to the base first, then invokes onDoorHit if the shell is still moving
 * and the wall is the object held in door.
 */
#include "game/enemies/OpeningDoorTortlin.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void OpeningDoorTortlin::Reflect(engine::TypeBuilder<OpeningDoorTortlin>& t) {
    t.Field("door", &OpeningDoorTortlin::door).Field("onDoorHit", &OpeningDoorTortlin::onDoorHit);
}

void OpeningDoorTortlin::onTouchWall(engine::GameObject& other) {
    TortlinController::onTouchWall(other);
    if (state == EnemyState::movingShell && door.get() == &other) onDoorHit.Invoke();
}

}  // namespace game
