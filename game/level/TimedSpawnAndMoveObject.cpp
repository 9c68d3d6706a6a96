/*
 * Counts how long the player stays in a trigger and, once requiredStayTime is reached, starts a
 * coroutine that shows the target and moves it to the destination. The trigger callbacks set
 * isPlayerInTrigger, Update does the counting, and Start decides whether there is anything to
 * bring in.
 */
#include "game/level/TimedSpawnAndMoveObject.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game {

void TimedSpawnAndMoveObject::Reflect(engine::TypeBuilder<TimedSpawnAndMoveObject>& t) {
    t.Field("targetObject", &TimedSpawnAndMoveObject::targetObject)
        .Field("destination", &TimedSpawnAndMoveObject::destination)
        .Field("requiredStayTime", &TimedSpawnAndMoveObject::requiredStayTime)
        .Field("moveSpeed", &TimedSpawnAndMoveObject::moveSpeed);
}

void TimedSpawnAndMoveObject::Start() {
    std::string missing;
    if (!targetObject) missing += " targetObject";
    if (!destination) missing += " destination";
    // Update reads this flag before starting the coroutine, so with a reference missing the wait
    // still runs but leads to nothing.
    referencesPresent_ = missing.empty();
    if (!referencesPresent_) {
        engine::Log::Error(ToString() + ": missing" + missing + "; nothing will be brought in");
        return;
    }
    // Reached only with both references set, so an incomplete setup leaves the target as it was
    // placed.
    targetObject->SetActive(false);
}

void TimedSpawnAndMoveObject::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    isPlayerInTrigger = true;
    engine::Log::Info("Player detected!");
}

void TimedSpawnAndMoveObject::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    isPlayerInTrigger = false;
    stayTimer = 0.0f;
}

void TimedSpawnAndMoveObject::Update() {
    if (!isPlayerInTrigger) return;
    stayTimer += engine().time().deltaTime();
    if (stayTimer < requiredStayTime) return;
    stayTimer = 0.0f;
    // Clearing the flag stops the count while the player is still inside; it takes a new enter
    // event to begin another wait.
    isPlayerInTrigger = false;
    if (referencesPresent_) StartCoroutine(SpawnAndMoveObject());
}

engine::Routine TimedSpawnAndMoveObject::SpawnAndMoveObject() {
    engine::Log::Info("Object appears!");
    if (engine::GameObject* target = targetObject.get()) target->SetActive(true);
    while (true) {
        // Both handles are read again on every pass, because either object can be gone after a
        // frame's wait; a destination that moves is followed too.
        engine::GameObject* target = targetObject.get();
        const engine::GameObject* goal = destination.get();
        if (!target || !goal) co_return;
        const engine::Vector3 to = goal->transform().position();
        const engine::Vector3 at = target->transform().position();
        // The target stops within 0.1 of the destination and is not snapped onto it.
        if (engine::Vector3::Distance(at, to) <= 0.1f) co_return;
        engine::Log::Info("Object is moving to their destination");
        // At speed 5 and a frame of 0.02 seconds the step is 0.1 units; MoveTowards does not
        // overshoot the goal.
        target->transform().SetPosition(
            engine::Vector3::MoveTowards(at, to, moveSpeed * engine().time().deltaTime()));
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace game
