/*
 * Moves the cloud by speed and frame time, and shifts it to the start side once it reaches
 * resetPosition.
 */
#include "game/level/ScrollingCloud.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void ScrollingCloud::Reflect(engine::TypeBuilder<ScrollingCloud>& t) {
    t.Field("moveSpeed", &ScrollingCloud::moveSpeed);
    t.Field("resetPosition", &ScrollingCloud::resetPosition);
    t.Field("startPosition", &ScrollingCloud::startPosition);
}

void ScrollingCloud::Update() {
    engine::Transform& t = transform();
    engine::Vector3 p = t.position() + t.right() * (moveSpeed * engine().time().deltaTime());
    // The sign of moveSpeed picks the edge to test; a zero speed never wraps. With the default
    // positions, drifting left to -20.1 gives 19.9.
    if ((p.x <= resetPosition && moveSpeed < 0.0f) || (p.x >= resetPosition && moveSpeed > 0.0f))
        p.x = p.x - resetPosition + startPosition;  // the overshoot carries over
    t.SetPosition(p);
}

}  // namespace game
