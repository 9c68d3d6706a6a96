#include "game/level/ObjectMover.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace game {

using engine::Vector3;

void ObjectMover::Reflect(engine::TypeBuilder<ObjectMover>& t) {
    t.Field("objectToMove", &ObjectMover::objectToMove)
        .Field("moveDirection", &ObjectMover::moveDirection)
        .Field("moveSpeed", &ObjectMover::moveSpeed)
        .Field("moveDistance", &ObjectMover::moveDistance)
        .Field("originalPosition", &ObjectMover::originalPosition);
    t.Method("MoveObject", &ObjectMover::MoveObject);
}

void ObjectMover::Start() {
    if (engine::GameObject* target = objectToMove.get()) {
        originalPosition = target->transform().position();
    } else {
        engine::Log::Error(ToString() + ": objectToMove is not set; it moves nothing");
    }
}

void ObjectMover::MoveObject() {
    engine::GameObject* target = objectToMove.get();
    if (!target) {
        engine::Log::Error(ToString() + ": objectToMove is not set; the move is skipped");
        return;
    }
    StartCoroutine(Move(*target));
}

engine::Routine ObjectMover::Move(engine::GameObject& target) {
    const engine::Handle<engine::GameObject> handle = engine::HandleOf(&target);
    const Vector3 step = moveDirection.normalized();
    const Vector3 end = target.transform().position() + step * moveDistance;
    float moved = 0.0f;
    while (moved < moveDistance) {
        engine::GameObject* object = handle.get();
        if (!object) co_return;
        const float delta = moveSpeed * engine().time().deltaTime();
        object->transform().SetPosition(object->transform().position() + step * delta);
        moved += delta;
        co_await engine::Wait::NextFrame();
    }
    // The last step may overshoot.
    if (engine::GameObject* object = handle.get()) object->transform().SetPosition(end);
}

}  // namespace game
