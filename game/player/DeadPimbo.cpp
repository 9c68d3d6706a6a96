/*
 * Moves the object by its own velocity and gravity each frame and, through a named delayed call,
 * has the game manager take a life.
 */
#include "game/player/DeadPimbo.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/GameManager.hpp"

namespace game {

void DeadPimbo::Reflect(engine::TypeBuilder<DeadPimbo>& t) {
    t.Field("gravity", &DeadPimbo::gravity)
        .Field("velocity", &DeadPimbo::velocity)
        .Field("timeBeforeLoseLife", &DeadPimbo::timeBeforeLoseLife);
    // Registered under the same name Start passes to Invoke, so the delayed call can find it.
    t.Method("loseLife", &DeadPimbo::loseLife);
}

void DeadPimbo::Start() {
    Invoke("loseLife", static_cast<float>(timeBeforeLoseLife));
}

void DeadPimbo::Update() {
    const float dt = engine().time().deltaTime();
    // The move uses the velocity from before this frame's pull.
    transform().SetLocalPosition(transform().localPosition() +
                                 engine::Vector3(velocity.x * dt, velocity.y * dt, 0.0f));
    // With velocity.y 10, gravity 20 and a 0.1 s frame, the object rises 1 and then slows to 8.
    velocity.y -= gravity * dt;
}

void DeadPimbo::loseLife() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->DecrementLives();
    } else {
        engine::Log::Error("GameManager.Instance is null!");
    }
}

}  // namespace game
