/*
 * Runs a two-stage motion: a handle turns to a target angle, and on arrival a barrier starts to
 * slide to a target of its own. UseObject and ResetObject record the handle's target and fire
 * their event at once, while Update does the turning and sliding a step per frame under the
 * isRotating and isMoving flags. Start must run before a reset, because it stores the pose that
 * ResetObject goes back to. When the handle arrives, hasUsed decides which end the barrier heads
 * for.
 */
#include "game/level/LeverController.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kDoneAngle = 0.01f;
constexpr float kDoneDistance = 0.01f;

// std::fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -90
// becomes 270, and 450 becomes 90.
float Wrap360(float degrees) {
    const float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

}  // namespace

void LeverController::Reflect(engine::TypeBuilder<LeverController>& t) {
    t.Field("objectToRotate", &LeverController::objectToRotate)
        .Field("targetRotation", &LeverController::targetRotation)
        .Field("objectToMove", &LeverController::objectToMove)
        .Field("targetPosition", &LeverController::targetPosition)
        .Field("rotationSpeed", &LeverController::rotationSpeed)
        .Field("moveSpeed", &LeverController::moveSpeed)
        .Field("pullerAudioClip", &LeverController::pullerAudioClip)
        .Field("barriermoveAudioClip", &LeverController::barriermoveAudioClip)
        .Field("onLeverPull", &LeverController::onLeverPull)
        .Field("onLeverReset", &LeverController::onLeverReset);
}

void LeverController::Start() {
    if (engine::Transform* handle = objectToRotate.get()) initialRotation = handle->rotation();
    if (engine::Transform* barrier = objectToMove.get()) initialPosition = barrier->position();
    if (!objectToRotate || !objectToMove)
        engine::Log::Error(ToString() +
                           ": objectToRotate or objectToMove is not set; the lever moves nothing");
    audioSourcePullerRotate = engine::HandleOf(GetComponent<engine::AudioSource>());
    audioSourceBarrierMove = audioSourcePullerRotate;
    ShowPrompt(false);
}

void LeverController::UseObject() {
    RotateHandle(targetRotation);
    onLeverPull.Invoke();
}

void LeverController::ResetObject() {
    const Vector3 e = initialRotation.eulerAngles();
    RotateHandle({Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)});
    onLeverReset.Invoke();
}

void LeverController::RotateHandle(Vector3 target) {
    // A call during a turn replaces the target, and the handle goes on from the angle it has
    // reached.
    currentTargetRot = target;
    isRotating = true;
    engine::AudioSource* source = audioSourcePullerRotate.get();
    if (source && pullerAudioClip) source->PlayOneShot(pullerAudioClip);
}

void LeverController::MoveObject(Vector3 target) {
    currentTargetPos = target;
    isMoving = true;
    engine::AudioSource* source = audioSourceBarrierMove.get();
    if (source && barriermoveAudioClip) source->PlayOneShot(barriermoveAudioClip);
}

void LeverController::Update() {
    const float frameTime = engine().time().deltaTime();
    // The handle goes first, so a turn that ends in this frame also gives the barrier its first
    // step in it.
    if (isRotating) TurnHandle(frameTime);
    if (isMoving) MoveBarrier(frameTime);
}

void LeverController::TurnHandle(float frameTime) {
    engine::Transform* handle = objectToRotate.get();
    if (!handle) {
        isRotating = false;
        return;
    }
    const Quaternion target = Quaternion::Euler(currentTargetRot);
    handle->SetRotation(Quaternion::RotateTowards(handle->rotation(), target, rotationSpeed * frameTime));
    if (Quaternion::Angle(handle->rotation(), target) >= kDoneAngle) return;
    // Within kDoneAngle the exact target is written, so no small error is left to add up over
    // repeated pulls.
    handle->SetRotation(target);
    isRotating = false;
    if (!isMoving) MoveObject(hasUsed ? targetPosition : initialPosition);
}

void LeverController::MoveBarrier(float frameTime) {
    engine::Transform* barrier = objectToMove.get();
    if (!barrier) {
        isMoving = false;
        return;
    }
    const Vector3 p = barrier->position();
    const Vector3 to = currentTargetPos - p;
    const float distance = to.magnitude();
    const float step = moveSpeed * frameTime;
    // Checks what would be left after this step: at speed 5 and a 0.02 s frame the step is 0.1, so
    // a distance of 0.105 leaves 0.005 and snaps to the target. This also keeps a zero distance
    // away from the division below.
    if (distance - step < kDoneDistance) {
        barrier->SetPosition(currentTargetPos);
        isMoving = false;
        return;
    }
    barrier->SetPosition(p + to * (step / distance));
}

}  // namespace game
