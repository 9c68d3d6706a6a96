/*
 * Each frame Update polls the child count and turns the object toward the nearest player. When no
 * child is left it starts MoveToTargetPoint, which stops the walker, waits, and then slides by way
 * of Place while watching Crushed. isDone, which the coroutine sets first, keeps the run from
 * being repeated. The handles gathered in Start are tested at each use, so a missing animator,
 * walker or sound drops only its own part.
 */
#include "game/enemies/TinyGrubbinFlee.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/enemies/Grubbin.hpp"

namespace game {

void TinyGrubbinFlee::Reflect(engine::TypeBuilder<TinyGrubbinFlee>& t) {
    t.Field("targetPoint", &TinyGrubbinFlee::targetPoint)
        .Field("grubbinOnPipeDirector", &TinyGrubbinFlee::grubbinOnPipeDirector)
        .Field("scaredIdleDuration", &TinyGrubbinFlee::scaredIdleDuration)
        .Field("scaredGrubbinSound", &TinyGrubbinFlee::scaredGrubbinSound);
}

void TinyGrubbinFlee::Start() {
    // The slide reads this copy, so changing targetPoint after Start has no effect on it.
    startPosition = targetPoint;
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    grubbin = engine::HandleOf(GetComponent<Grubbin>());
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (!grubbin) engine::Log::Error(ToString() + ": no Grubbin on the object; the walker is not stopped");
    if (!animator) engine::Log::Error(ToString() + ": no Animator for \"isScaredIdle\" and \"isScared\"");
    if (!audioSource) engine::Log::Error(ToString() + ": no AudioSource for scaredGrubbinSound");
}

void TinyGrubbinFlee::Update() {
    CheckAndMove();
    FaceNearestPlayer();
}

void TinyGrubbinFlee::CheckAndMove() {
    if (transform().childCount() == 0 && !isDone) StartCoroutine(MoveToTargetPoint());
}

// The sign of the x scale does the turning: negative for a player on the right, positive
// otherwise. Taking the absolute value first keeps the size, so 0.5 only ever becomes -0.5 or 0.5.
void TinyGrubbinFlee::FaceNearestPlayer() {
    const engine::GameObject* player = FindNearestPlayer();
    if (!player) return;
    engine::Vector3 scale = transform().localScale();
    const float size = std::fabs(scale.x);
    scale.x = player->transform().position().x > transform().position().x ? -size : size;
    transform().SetLocalScale(scale);
}

engine::GameObject* TinyGrubbinFlee::FindNearestPlayer() const {
    return Nearest(engine().FindGameObjectsWithTag("Player"), transform().position());
}

engine::GameObject* TinyGrubbinFlee::Nearest(const std::vector<engine::GameObject*>& candidates,
                                             const engine::Vector3& from) {
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::GameObject* candidate : candidates) {
        const float d = engine::Vector3::Distance(candidate->transform().position(), from);
        if (d < best) {
            best = d;
            nearest = candidate;
        }
    }
    return nearest;
}

// A missing walker counts as not crushed, so the slide then runs to its end.
bool TinyGrubbinFlee::Crushed() const {
    const Grubbin* walker = grubbin.get();
    return walker && walker->state == Grubbin::EnemyState::crushed;
}

void TinyGrubbinFlee::SetAnimatorBool(const char* name, bool value) const {
    if (engine::Animator* anim = animator.get()) anim->SetBool(name, value);
}

void TinyGrubbinFlee::Place(const engine::Vector3& p) {
    if (Grubbin* walker = grubbin.get())
        walker->SetPosition(p);
    else
        transform().SetPosition(p);
}

engine::Routine TinyGrubbinFlee::MoveToTargetPoint() {
    isDone = true;
    SetAnimatorBool("isScaredIdle", true);
    if (Grubbin* walker = grubbin.get()) {
        walker->velocity.x = 0.0f;
        walker->movement = ObjectPhysics::ObjectMovement::still;
    }
    co_await engine::Wait::Seconds(scaredIdleDuration);

    SetAnimatorBool("isScared", true);
    // Read after the wait, so the slide begins wherever the object stands by then. The target is
    // 2D, so z is kept from here.
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to(startPosition.x, startPosition.y, from.z);
    if (engine::AudioSource* source = audioSource.get(); source && scaredGrubbinSound)
        source->PlayOneShot(scaredGrubbinSound);
    float elapsed = 0.0f;
    while (elapsed < kSlideDuration) {
        // Progress is elapsed time over 0.75 s: at 0.3 s the object is 0.4 of the way. The exact
        // end point is placed after the loop.
        Place(engine::Vector3::Lerp(from, to, std::clamp(elapsed / kSlideDuration, 0.0f, 1.0f)));
        elapsed += engine().time().deltaTime();
        // A crush leaves the object where it is: returning here skips both the final placement and
        // the start of the timeline.
        if (Crushed()) {
            if (engine::TimelinePlayer* director = grubbinOnPipeDirector.get();
                director && director->isPlaying())
                director->Stop();
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
    Place(to);
    // Crushed is asked again because the crush can happen during the loop's last wait, after its
    // own check.
    if (engine::TimelinePlayer* director = grubbinOnPipeDirector.get(); director && !Crushed())
        director->Play();
}

}  // namespace game
