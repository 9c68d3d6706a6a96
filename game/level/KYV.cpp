/*
 * Reacts once to the player entering, by starting an animation and a timeline, and separately
 * offers a particle spawn that can be called by name. The two paths share no state: SpawnParticle
 * does not look at hasTriggered and makes a new particle on each call.
 */
#include "game/level/KYV.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game {

void KYV::Reflect(engine::TypeBuilder<KYV>& t) {
    t.Field("animator", &KYV::animator)
        .Field("kyvTimeline", &KYV::kyvTimeline)
        .Field("particlePrefab", &KYV::particlePrefab);
    t.Method("SpawnParticle", &KYV::SpawnParticle);
}

void KYV::OnTriggerEnter2D(engine::Collider2D& other) {
    if (hasTriggered || !other.gameObject().CompareTag("Player")) return;
    // Set before the effects start and not cleared in this class, so later entries do nothing.
    // Either handle may be empty, and the other effect still runs.
    hasTriggered = true;
    if (engine::Animator* anim = animator.get()) anim->SetTrigger("Activate");
    if (engine::TimelinePlayer* timeline = kyvTimeline.get()) timeline->Play();
}

void KYV::SpawnParticle() {
    if (!particlePrefab) {
        engine::Log::Warning("Particle prefab is not assigned in KYV.");
        return;
    }
    engine().Instantiate(*particlePrefab, transform().position() + engine::Vector3(0.0f, 0.25f, 0.0f));
}

}  // namespace game
