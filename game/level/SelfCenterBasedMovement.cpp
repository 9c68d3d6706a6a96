/*
 * Moves the object back and forth along x around the position read in Start. Each Update first
 * flips movingRight if an end is reached, then steps towards Target for the current direction.
 */
#include "game/level/SelfCenterBasedMovement.hpp"

#include "engine/core/Engine.hpp"

namespace game {

using engine::Vector3;

void SelfCenterBasedMovement::Reflect(engine::TypeBuilder<SelfCenterBasedMovement>& t) {
    t.Field("maxDistance", &SelfCenterBasedMovement::maxDistance)
        .Field("movementSpeed", &SelfCenterBasedMovement::movementSpeed)
        .Field("initialPosition", &SelfCenterBasedMovement::initialPosition)
        .Field("movingRight", &SelfCenterBasedMovement::movingRight);
}

void SelfCenterBasedMovement::Start() {
    initialPosition = transform().position();
}

Vector3 SelfCenterBasedMovement::Target() const {
    const Vector3 offset(maxDistance, 0.0f, 0.0f);
    return movingRight ? initialPosition + offset : initialPosition - offset;
}

void SelfCenterBasedMovement::Update() {
    const Vector3 position = transform().position();
    // Standing on the end counts as arrived: the distance back from an end can round below maxDistance.
    if (Vector3::Distance(position, initialPosition) >= maxDistance || position == Target())
        movingRight = !movingRight;
    // The turn is decided first, so the frame after arrival already heads back. MoveTowards does
    // not step past its target, so the swing does not overshoot its ends.
    transform().SetPosition(
        Vector3::MoveTowards(position, Target(), movementSpeed * engine().time().deltaTime()));
}

}  // namespace game
