#include "game/level/PlayShrugAnimation.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

namespace {
constexpr const char* kShrugState = "pimbo_shrug";
}

void PlayShrugAnimation::Reflect(engine::TypeBuilder<PlayShrugAnimation>& t) {
    t.Method("TryPlayShrug", &PlayShrugAnimation::TryPlayShrug);
}

void PlayShrugAnimation::TryPlayShrug() {
    engine::GameObject* player = engine().FindWithTag("Player");
    if (!player) {
        engine::Log::Error("Player not found in the scene!");
        return;
    }
    auto* animator = player->GetComponent<engine::Animator>();
    const auto* movement = player->GetComponent<PimboMovement>();
    if (!animator) {
        engine::Log::Error("Animator component missing from Player!");
        return;
    }
    if (!movement) {
        engine::Log::Error("PimboMovement component missing from Player!");
        return;
    }
    if (hasPlayedShrug || movement->isMoving()) return;
    animator->Play(kShrugState, 0);
    hasPlayedShrug = true;
    StartCoroutine(WaitForShrugAnimation(engine::HandleOf(animator)));
}

engine::Routine PlayShrugAnimation::WaitForShrugAnimation(engine::Handle<engine::Animator> animator) {
    // The predicate reads the handle through the component: a capture of it would be a temporary of the
    // co_await with a non-trivial destructor.
    watched_ = animator;
    co_await engine::Wait::Until([this] { return ShrugFinished(); });
    if (engine::Animator* a = watched_.get()) a->SetTrigger("stopShrug");
}

bool PlayShrugAnimation::ShrugFinished() const {
    const engine::Animator* a = watched_.get();
    if (!a) return true;
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    return info.IsName(kShrugState) && info.normalizedTime >= 1.0f;
}

}  // namespace game
