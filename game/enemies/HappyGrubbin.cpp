/*
 * Fires the "happy" trigger on its own animator in each frame in which the watched walker is
 * grounded. Start only logs a missing walker or animator; Update tests both handles again and does
 * nothing without them.
 */
#include "game/enemies/HappyGrubbin.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "game/enemies/Grubbin.hpp"

namespace game {

void HappyGrubbin::Reflect(engine::TypeBuilder<HappyGrubbin>& t) {
    t.Field("grubbin", &HappyGrubbin::grubbin);
}

void HappyGrubbin::Start() {
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    if (!grubbin) engine::Log::Error(ToString() + ": grubbin is not set; nothing to watch");
    if (!animator) engine::Log::Error(ToString() + ": no Animator for \"happy\"");
}

void HappyGrubbin::Update() {
    const Grubbin* walker = grubbin.get();
    engine::Animator* anim = animator.get();
    if (walker && anim && walker->objectState == ObjectPhysics::ObjectState::grounded)
        anim->SetTrigger("happy");
}

}  // namespace game
