/*
 * Writes the identity rotation in LateUpdate, replacing any turn made earlier in the frame.
 */
#include "game/level/LockChildRotation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void LockChildRotation::LateUpdate() {
    transform().SetRotation(engine::Quaternion::identity());
}

}  // namespace game
