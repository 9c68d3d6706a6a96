/*
 * Waits idle until Fall sets the falling flag, which then drives the other two hooks: Update
 * lowers the wing each frame, and leaving the screen destroys it. An idle wing that goes off
 * screen is kept.
 */
#include "game/level/Wing.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void Wing::Reflect(engine::TypeBuilder<Wing>& t) {
    t.Field("fallSpeed", &Wing::fallSpeed)
        .Field("leftWing", &Wing::leftWing)
        .Field("falling", &Wing::falling);
    t.Method("Fall", &Wing::Fall);
}

void Wing::Fall() {
    // A second call must not fire the animation trigger again.
    if (falling) return;
    falling = true;
    if (engine::Animator* animator = GetComponent<engine::Animator>())
        animator->SetTrigger(leftWing ? "FallLeft" : "FallRight");
}

void Wing::Update() {
    if (!falling) return;
    engine::Transform& t = transform();
    t.SetPosition(t.position() + engine::Vector3(0.0f, -fallSpeed * engine().time().deltaTime(), 0.0f));
}

void Wing::OnBecameInvisible() {
    if (falling) engine().Destroy(gameObject());
}

}  // namespace game
