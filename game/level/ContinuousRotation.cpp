/*
 * Turns an object about its own axes by a small angle on each fixed step. The chosen axes share
 * one speed and direction and are applied in the order X, Y, Z.
 */
#include "game/level/ContinuousRotation.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Quaternion.hpp"

namespace game {

void ContinuousRotation::Reflect(engine::TypeBuilder<ContinuousRotation>& t) {
    t.Field("rotateOnX", &ContinuousRotation::rotateOnX)
        .Field("rotateOnY", &ContinuousRotation::rotateOnY)
        .Field("rotateOnZ", &ContinuousRotation::rotateOnZ)
        .Field("rotationSpeed", &ContinuousRotation::rotationSpeed)
        .Field("anticlockwise", &ContinuousRotation::anticlockwise);
}

void ContinuousRotation::FixedUpdate() {
    // Anticlockwise is the positive direction: a speed of 90 with a step of 0.02 s gives 1.8, or
    // -1.8 when clockwise.
    const float a = rotationSpeed * (anticlockwise ? 1.0f : -1.0f) * engine().time().deltaTime();
    // Each turn is multiplied on the right, so it is about the object's own axis.
    engine::Quaternion q = transform().rotation();
    if (rotateOnX) q = q * engine::Quaternion::Euler(a, 0.0f, 0.0f);
    // Order matters here: this turn is about the Y axis as the X turn has left it.
    if (rotateOnY) q = q * engine::Quaternion::Euler(0.0f, a, 0.0f);
    if (rotateOnZ) q = q * engine::Quaternion::Euler(0.0f, 0.0f, a);
    transform().SetRotation(q);
}

}  // namespace game
