/*
 * Each frame Update runs the body's physics, turns the sprite by the distance covered, matches the
 * animator to the motion and then sets the ground speed again while the wheel is grounded.
 * OnBounced sets that same speed. onTouchWall lets the base handle the contact first, then adds
 * the sound and hands the shake settings to the CameraFollow on the main camera.
 */
#include "game/enemies/Wheelox.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/CameraFollow.hpp"

namespace game {

void Wheelox::Reflect(engine::TypeBuilder<Wheelox>& t) {
    t.Field("rotationTarget", &Wheelox::rotationTarget)
        .Field("rotationSpeedMultiplier", &Wheelox::rotationSpeedMultiplier)
        .Field("groundMovementSpeed", &Wheelox::groundMovementSpeed)
        .Field("startMovementWhenTouchGround", &Wheelox::startMovementWhenTouchGround)
        .Field("enableCameraShake", &Wheelox::enableCameraShake)
        .Field("shakeDuration", &Wheelox::shakeDuration)
        .Field("shakeIntensity", &Wheelox::shakeIntensity)
        .Field("shakeFrequency", &Wheelox::shakeFrequency)
        .Field("shakeDirection", &Wheelox::shakeDirection)
        .Field("shakeRepetitions", &Wheelox::shakeRepetitions)
        .Field("shakeInterval", &Wheelox::shakeInterval);
}

void Wheelox::Start() {
    // The wheel rolls from the start: the body's set-up without the enemy's dormancy.
    ObjectPhysics::Start();
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
}

void Wheelox::Update() {
    ObjectPhysics::Update();
    Roll(engine().time().deltaTime());
    // Plays at normal speed while the wheel moves and freezes at zero. It reads the speed before
    // the ground speed is set below, so a fresh start shows one frame later.
    if (engine::Animator* anim = animator.get()) anim->speed = velocity.x != 0.0f ? 1.0f : 0.0f;
    if (startMovementWhenTouchGround && objectState == ObjectState::grounded)
        velocity.x = groundMovementSpeed;
}

void Wheelox::Roll(float frameTime) {
    engine::Transform* target = rotationTarget.get();
    if (!target) {
        engine::Log::Info("Rotation target missing. Please add which object you want to rotate");
        return;
    }
    // At speed 5, multiplier 10 and a frame of 0.02 s the turn is 1 degree, positive when going
    // left. The absolute value leaves the sign to movingLeft alone.
    const float turn =
        std::fabs(velocity.x) * rotationSpeedMultiplier * (movingLeft ? 1.0f : -1.0f) * frameTime;
    target->Rotate(engine::Vector3(0.0f, 0.0f, turn));
}

// Sets the speed at the bounce itself, without waiting for the grounded check in Update.
void Wheelox::OnBounced() {
    if (startMovementWhenTouchGround) velocity.x = groundMovementSpeed;
}

void Wheelox::onTouchWall(engine::GameObject& other) {
    ObjectPhysics::onTouchWall(other);
    if (engine::AudioSource* source = audioSource.get()) source->Play();
    if (enableCameraShake) ShakeCamera();
}

void Wheelox::ShakeCamera() const {
    const engine::Camera* camera = engine::Camera::main(engine());
    CameraFollow* follow = camera ? camera->GetComponent<CameraFollow>() : nullptr;
    // A missing main camera and a camera without CameraFollow both end here, with a warning in
    // place of the shake.
    if (!follow) {
        engine::Log::Warning(ToString() + ": no CameraFollow on the main camera to shake");
        return;
    }
    follow->ShakeCameraRepeatedly(shakeDuration, shakeIntensity, shakeFrequency, shakeDirection,
                                  shakeRepetitions, shakeInterval);
}

}  // namespace game
