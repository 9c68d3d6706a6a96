/*
 * Advances the registered animators and then the timeline players once per AfterUpdate, by scaled
 * or unscaled frame time as each one asks. The lists hold handles, so destroyed entries read as
 * null and are dropped on the next pass.
 */
#include "engine/anim/AnimationSystem.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Engine.hpp"

namespace engine {
namespace {

template <class T>
void Compact(std::vector<Handle<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }), list.end());
}

}  // namespace

void AnimationSystem::Register(Animator& animator) {
    animators_.push_back(HandleOf(&animator));
}
void AnimationSystem::Register(TimelinePlayer& player) {
    players_.push_back(HandleOf(&player));
}

void AnimationSystem::AfterUpdate() {
    const Time& time = engine().time();
    Compact(animators_);
    Compact(players_);
    // Walks a copy because Advance may lead to new registrations, which then wait for the next
    // pass. The null test covers entries destroyed during this one.
    const auto animators = animators_;
    for (const auto& h : animators) {
        Animator* a = h.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        const bool unscaled = a->updateMode == AnimatorUpdateMode::UnscaledTime;
        // While time is stopped, scaled animators are skipped altogether, not advanced by zero.
        if (!unscaled && time.timeScale() == 0.0f) continue;
        a->Advance(unscaled ? time.unscaledDeltaTime() : time.deltaTime());
    }
    const auto players = players_;
    for (const auto& h : players) {
        TimelinePlayer* p = h.get();
        if (!p || !p->gameObject().activeInHierarchy()) continue;
        const bool unscaled = p->timeUpdateMode == TimelinePlayer::UpdateMode::UnscaledTime;
        if (!unscaled && time.timeScale() == 0.0f) continue;
        p->Advance(unscaled ? time.unscaledDeltaTime() : time.deltaTime());
    }
}

}  // namespace engine
