/*
 * Makes a spike rise with its sound the first time the player enters the trigger, and ignores
 * later entries.
 */
#include "game/level/BigSpikeWOS.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game {

void BigSpikeWOS::Reflect(engine::TypeBuilder<BigSpikeWOS>& t) {
    t.Field("audioSource", &BigSpikeWOS::audioSource).Field("riseSound", &BigSpikeWOS::riseSound);
}

void BigSpikeWOS::OnTriggerEnter2D(engine::Collider2D& other) {
    if (rose || !other.gameObject().CompareTag("Player")) return;
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("Rise");
    // Set even when there is no Animator, and not cleared here, so the sound plays at most once.
    rose = true;
    if (engine::AudioSource* audio = audioSource.get(); audio && riseSound) audio->PlayOneShot(riseSound);
}

}  // namespace game
