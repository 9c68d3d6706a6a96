/*
 * Watches for the object's position to enter the main camera's view, then moves it in a straight
 * line to targetPosition after a delay. Update tests the view until the delay routine sets
 * isMoving, and from then on it only moves. Nothing here clears that flag, so leaving the view
 * again does not stop the object.
 */
#include "game/level/MoveObjectOnScreen.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace game {

void MoveObjectOnScreen::Reflect(engine::TypeBuilder<MoveObjectOnScreen>& t) {
    t.Field("targetPosition", &MoveObjectOnScreen::targetPosition)
        .Field("moveSpeed", &MoveObjectOnScreen::moveSpeed)
        .Field("delayBeforeMove", &MoveObjectOnScreen::delayBeforeMove);
}

void MoveObjectOnScreen::Start() {
    mainCamera = engine::HandleOf(engine::Camera::main(engine()));
    if (!mainCamera)
        engine::Log::Error("Main Camera not found. Make sure your scene has a camera tagged as MainCamera.");
}

bool MoveObjectOnScreen::InView(const engine::Vector3& v) {
    // With a margin of 0.025 the open range is -0.025 to 1.025: 1.02 is in view, 1.03 is not.
    const float lo = -kViewportMargin;
    const float hi = 1.0f + kViewportMargin;
    return v.x > lo && v.x < hi && v.y > lo && v.y < hi && v.z > 0.0f;
}

bool MoveObjectOnScreen::IsObjectVisible() const {
    const engine::Camera* camera = mainCamera.get();
    // Without a camera the object counts as out of view and stays put.
    return camera && InView(camera->WorldToViewportPoint(transform().position()));
}

void MoveObjectOnScreen::Update() {
    if (!isMoving) {
        if (IsObjectVisible()) StartCoroutine(StartMovingAfterDelay());
        return;
    }
    transform().SetPosition(engine::Vector3::MoveTowards(transform().position(), targetPosition,
                                                         moveSpeed * engine().time().deltaTime()));
}

engine::Routine MoveObjectOnScreen::StartMovingAfterDelay() {
    co_await engine::Wait::Seconds(delayBeforeMove);
    isMoving = true;
}

}  // namespace game
