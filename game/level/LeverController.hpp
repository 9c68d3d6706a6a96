/*
 * Holds the lever's scene settings next to its running state: the start pose, the current targets
 * and a flag for each of the two motions.
 */
#pragma once

#include <memory>

#include "engine/core/EventList.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"
#include "game/level/UseableObject.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

// A lever: a use turns the handle to targetRotation and then moves the barrier to targetPosition; a reset
// turns the handle back and returns the barrier.
class LeverController : public UseableObject {
  public:
    engine::Handle<engine::Transform> objectToRotate;
    engine::Vector3 targetRotation;
    engine::Handle<engine::Transform> objectToMove;
    engine::Vector3 targetPosition;
    // Degrees per second: at 50 a quarter turn takes 1.8 seconds.
    float rotationSpeed = 50.0f;
    float moveSpeed = 5.0f;
    bool isRotating = false;
    bool isMoving = false;
    // Start pose of the handle, read once in Start; a reset turns back to it.
    engine::Quaternion initialRotation;
    engine::Vector3 initialPosition;
    // Euler angles in degrees, meaningful while isRotating is set.
    engine::Vector3 currentTargetRot;
    engine::Vector3 currentTargetPos;
    // Start points both audio handles at the same source, the one on this object.
    engine::Handle<engine::AudioSource> audioSourcePullerRotate;
    engine::Handle<engine::AudioSource> audioSourceBarrierMove;
    std::shared_ptr<const engine::AudioClip> pullerAudioClip;
    std::shared_ptr<const engine::AudioClip> barriermoveAudioClip;
    engine::EventList<> onLeverPull;
    engine::EventList<> onLeverReset;

    static void Reflect(engine::TypeBuilder<LeverController>& t);

    void Start() override;
    void Update() override;
    void UseObject() override;
    void ResetObject() override;

    // Sets the target and the flag; the motion itself happens in later Update calls.
    void RotateHandle(engine::Vector3 target);
    void MoveObject(engine::Vector3 target);

  private:
    void TurnHandle(float frameTime);
    void MoveBarrier(float frameTime);
    bool reportedMissing_ = false;
};

}  // namespace game
