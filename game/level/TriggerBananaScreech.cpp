/*
 * Plays a screech animation and sound whenever an object with the cutscene tag enters the trigger.
 * Start looks up the animator and audio source on the same object and keeps them as handles, which
 * the trigger callback reads on each touch. Either one works without the other.
 */
#include "game/level/TriggerBananaScreech.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game {

void TriggerBananaScreech::Reflect(engine::TypeBuilder<TriggerBananaScreech>& t) {
    // Only the clip is registered; both component handles are filled in by Start.
    t.Field("screech", &TriggerBananaScreech::screech);
}

void TriggerBananaScreech::Start() {
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (!animator) engine::Log::Error("Animator component not found on the object.");
    if (!audioSource) engine::Log::Error("AudioSource component not found on the object.");
}

void TriggerBananaScreech::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("OnlyCutsceneUse")) return;
    // A missing animator is logged again on each touch, and the sound below is still tried.
    if (engine::Animator* anim = animator.get())
        anim->SetTrigger("screech");
    else
        engine::Log::Error("Animator component not found.");
    // Without a source the screech stays silent; the first frame already reported it.
    if (engine::AudioSource* source = audioSource.get(); source && screech) source->PlayOneShot(screech);
}

}  // namespace game
