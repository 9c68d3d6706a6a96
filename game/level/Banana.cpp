/*
 * Trips a player who touches the peel by adding a PimboSlip component to the player. That
 * component doubles as the mark of a tumble in progress: while the player carries it, bananas do
 * nothing, so a second peel cannot add another one.
 */
#include "game/level/Banana.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/player/PimboSlip.hpp"

namespace game {

void Banana::Reflect(engine::TypeBuilder<Banana>& t) {
    t.Field("isSlipping", &Banana::isSlipping);
    t.Method("SadBanana", &Banana::SadBanana);
}

void Banana::Start() {
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    if (!animator) engine::Log::Warning(ToString() + ": no Animator; the peel's looks are skipped");
}

void Banana::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& player = other.gameObject();
    // A player already tumbling is left to land first.
    if (!player.CompareTag("Player") || isSlipping || player.GetComponent<PimboSlip>()) return;
    // The peel stays in place and sets no flag of its own, so it can trip the player again once
    // PimboSlip is gone.
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    if (engine::Animator* anim = animator.get()) anim->SetTrigger("fall");
    player.AddComponent<PimboSlip>();
}

void Banana::SadBanana() {
    if (engine::Animator* anim = animator.get()) anim->SetTrigger("sad");
}

}  // namespace game
