/*
 * Turns a touch by the player into a reached checkpoint: the flag changes its look, sound and
 * particles play, and the run's checkpoint index is set and saved. Awake looks up the sibling
 * components once, and the later steps go through those handles, so a missing component skips its
 * own step and leaves the rest working. The collider's enabled state decides whether the flag can
 * still be touched, and it is switched together with the sprite.
 */
#include "game/core/Checkpoint.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/level/StarMoveOutward.hpp"

namespace game {

void Checkpoint::Reflect(engine::TypeBuilder<Checkpoint>& t) {
    t.Field("CheckpointSound", &Checkpoint::CheckpointSound);
    t.Field("passive", &Checkpoint::passive);
    t.Field("active", &Checkpoint::active);
    t.Field("checkpointParticles", &Checkpoint::checkpointParticles);
    t.Field("particle", &Checkpoint::particle);
    t.Field("spawnOffset", &Checkpoint::spawnOffset);
    t.Method("SetActive", &Checkpoint::SetActive);
    t.Method("EnableCheckpoint", &Checkpoint::EnableCheckpoint);
    t.Method("DisableCheckpoint", &Checkpoint::DisableCheckpoint);
    t.Method("spawnParticles", &Checkpoint::spawnParticles);
}

void Checkpoint::Awake() {
    spriteRenderer = HandleOf(GetComponent<engine::SpriteRenderer>());
    audioSource = HandleOf(GetComponent<engine::AudioSource>());
    checkpointCollider = HandleOf(GetComponent<engine::BoxCollider2D>());
}

void Checkpoint::Start() {
    const auto report = [this](bool present, const char* what) {
        if (!present)
            engine::Log::Error("Checkpoint on '" + gameObject().name() + "': required '" + what +
                               "' is missing; the steps that need it are skipped");
    };
    report(static_cast<bool>(spriteRenderer), "SpriteRenderer");
    report(static_cast<bool>(audioSource), "AudioSource");
    report(static_cast<bool>(checkpointCollider), "BoxCollider2D");
    report(passive != nullptr, "passive");
    // The size is tested first because front() on an empty vector is undefined behaviour.
    report(!active.empty() && active.front() != nullptr, "active");
}

// Adds the offset to x and y and drops z: a flag at (10, 3) with offset (0, 1) places the player
// at (10, 4).
engine::Vector2 Checkpoint::SpawnPosition() const {
    const engine::Vector3 p = transform().position();
    return {p.x + spawnOffset.x, p.y + spawnOffset.y};
}

void Checkpoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    SetActive();
    if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(CheckpointSound);
    if (engine::ParticleSystem* particles = checkpointParticles.get()) particles->Play();
    if (particle) spawnParticles();
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Warning("Checkpoint '" + gameObject().name() + "' touched without a level manager");
        return;
    }
    // The index is stored before SaveProgress is called, so a save that reads it gets this
    // checkpoint and not the one before.
    GlobalVariables::checkpoint = manager->GetCheckpointID(this);
    manager->SaveProgress();
}

// Changes only the flag itself; the run's checkpoint and the save are left to OnTriggerEnter2D.
// With the collider off, the flag reports no more touches until EnableCheckpoint.
void Checkpoint::SetActive() {
    engine::Log::Info("Checkpoint!");
    SetColliderEnabled(false);
    if (!active.empty()) ShowSprite(active.front());
}

// Undoes both SetActive and DisableCheckpoint: the object is shown, can be touched and has its
// passive look again.
void Checkpoint::EnableCheckpoint() {
    gameObject().SetActive(true);
    SetColliderEnabled(true);
    ShowSprite(passive);
}

void Checkpoint::DisableCheckpoint() {
    gameObject().SetActive(false);
    SetColliderEnabled(false);
}

void Checkpoint::spawnParticles() {
    // Tested here as well as in the trigger, since this method can also be called by name. The
    // burst starts at the flag's own position, without spawnOffset.
    if (particle) StarMoveOutward::SpawnBurst(engine(), *particle, transform().position());
}

void Checkpoint::ShowSprite(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->sprite = sprite;
}

void Checkpoint::SetColliderEnabled(bool enabled) {
    if (engine::BoxCollider2D* collider = checkpointCollider.get()) collider->SetEnabled(enabled);
}

}  // namespace game
