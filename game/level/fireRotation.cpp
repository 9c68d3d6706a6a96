/*
 * Turns the object each frame by speed times frame time, so the pace does not hang on the frame
 * rate: 500 over 0.02 seconds gives 10 degrees, negative when clockwise.
 */
#include "game/level/fireRotation.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void fireRotation::Reflect(engine::TypeBuilder<fireRotation>& t) {
    t.Field("rotationSpeed", &fireRotation::rotationSpeed).Field("clockwise", &fireRotation::clockwise);
}

void fireRotation::Update() {
    const float turn = rotationSpeed * engine().time().deltaTime();
    transform().Rotate({0.0f, 0.0f, clockwise ? -turn : turn});
}

}  // namespace game
