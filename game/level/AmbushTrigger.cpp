/*
 * Runs a one-time ambush as a chain of coroutines. The player's entry sets hasTriggered and starts
 * TriggerAmbush, which waits, scares the player, starts the cries and sends off the enemy groups
 * with one BounceEnemy per walker. CompleteAmbush then calms the player and fires the end event.
 * Objects may be destroyed during a wait, so the coroutines hold handles and look them up again
 * after a pause.
 */
#include "game/level/AmbushTrigger.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/HandleCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/enemies/Grubbin.hpp"

namespace game {

namespace {
// Only animators that know "isScared" take it: any collider may leave the zone, most have no such bool.
void SetScared(engine::Animator* anim, bool value) {
    if (anim && anim->HasParameter("isScared")) anim->SetBool("isScared", value);
}
}  // namespace

void EnemyGroup::Reflect(engine::FieldSet<EnemyGroup>& f) {
    f.Field("enemies", &EnemyGroup::enemies);
}

void AmbushTrigger::Reflect(engine::TypeBuilder<AmbushTrigger>& t) {
    t.Field("delayBeforeAmbush", &AmbushTrigger::delayBeforeAmbush)
        .Field("delayBetweenGroups", &AmbushTrigger::delayBetweenGroups)
        .Field("spikeygrubbinsgodown", &AmbushTrigger::spikeygrubbinsgodown)
        .Field("delayBetweenAudio", &AmbushTrigger::delayBetweenAudio)
        .Field("ambushAudioClip", &AmbushTrigger::ambushAudioClip)
        .Field("Pimbowhoaaa", &AmbushTrigger::Pimbowhoaaa)
        .Field("enemyGroups", &AmbushTrigger::enemyGroups)
        .Field("onAmbushBefore", &AmbushTrigger::onAmbushBefore)
        .Field("onAmbushStart", &AmbushTrigger::onAmbushStart)
        .Field("onAmbushEnd", &AmbushTrigger::onAmbushEnd);
}

void AmbushTrigger::Start() {
    if (!GetComponent<engine::Collider2D>())
        engine::Log::Error(ToString() + ": no trigger collider; the ambush can never start");
    onAmbushBefore.Invoke();
    // The sources are gathered once, here. An enemy without one is left out of the list and so
    // takes up no pause in EnemyAudio.
    for (const EnemyGroup& group : enemyGroups) {
        for (const engine::Handle<Grubbin>& enemy : group.enemies) {
            if (!enemy) continue;
            if (auto* source = enemy->GetComponent<engine::AudioSource>())
                allAudioSources.push_back(engine::HandleOf(source));
        }
    }
}

void AmbushTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (hasTriggered || !other.gameObject().CompareTag("Player")) return;
    // Nothing here clears this, so coming back starts no second ambush, and leaving during the
    // first delay does not call the ambush off.
    hasTriggered = true;
    if (engine::TimelinePlayer* timeline = spikeygrubbinsgodown.get()) timeline->Play();
    StartCoroutine(TriggerAmbush(other.gameObject().handle()));
}

void AmbushTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    SetScared(other.gameObject().GetComponent<engine::Animator>(), false);
}

engine::Routine AmbushTrigger::TriggerAmbush(engine::Handle<engine::GameObject> player) {
    co_await engine::Wait::Seconds(delayBeforeAmbush);
    // A player gone by now ends the ambush before its start event, and the end event does not fire
    // either.
    if (!player) co_return;
    onAmbushStart.Invoke();
    // The listeners that just ran may have removed the player.
    if (!player) co_return;
    auto playerAnimator = engine::HandleOf(player->GetComponent<engine::Animator>());
    SetScared(playerAnimator.get(), true);
    if (!hasPlayedPimbowhoaaa) {
        if (auto* source = player->GetComponent<engine::AudioSource>(); source && Pimbowhoaaa)
            source->PlayOneShot(Pimbowhoaaa);
        hasPlayedPimbowhoaaa = true;
    }
    StartCoroutine(EnemyAudio());
    // The loop is suspended between groups, so it walks a copy: a change to enemyGroups in the
    // meantime could invalidate its iterators.
    const std::vector<EnemyGroup> groups = enemyGroups;
    for (const EnemyGroup& group : groups) {
        for (const engine::Handle<Grubbin>& enemy : group.enemies) {
            Grubbin* walker = enemy.get();
            if (!walker) continue;
            walker->movement = ObjectPhysics::ObjectMovement::bouncing;
            StartCoroutine(BounceEnemy(enemy));
        }
        // At 60 frames a second the default gives 0.25 / 60, about 0.004 s, which is less than a
        // frame.
        co_await engine::Wait::Seconds(delayBetweenGroups * engine().time().deltaTime());
    }
    StartCoroutine(CompleteAmbush(playerAnimator));
}

// Gives one walker a fast, high bounce for kBounceDuration, then slows it and sets its bounce
// height to zero. Its movement mode stays at bouncing, as TriggerAmbush set it.
engine::Routine AmbushTrigger::BounceEnemy(engine::Handle<Grubbin> enemy) {
    if (Grubbin* walker = enemy.get()) {
        // A walker already on the ground would only land again: start it off as if it had just dropped in.
        if (walker->objectState == ObjectPhysics::ObjectState::grounded) {
            walker->objectState = ObjectPhysics::ObjectState::falling;
            // A walker standing at y 2 with a minHeightToBounce of 1 gets a peak of 3.
            walker->peakHeight = walker->transform().position().y + walker->minHeightToBounce;
        }
        walker->velocity.x = kBounceSpeed;
        walker->bounceHeight = kBounceHeight;
    }
    co_await engine::Wait::Seconds(kBounceDuration);
    if (Grubbin* walker = enemy.get()) {
        walker->velocity.x = kSettledSpeed;
        walker->bounceHeight = 0.0f;
    }
}

engine::Routine AmbushTrigger::EnemyAudio() {
    const auto sources = allAudioSources;
    for (const engine::Handle<engine::AudioSource>& handle : sources) {
        if (engine::AudioSource* source = handle.get(); source && ambushAudioClip)
            source->PlayOneShot(ambushAudioClip);
        co_await engine::Wait::Seconds(delayBetweenAudio * engine().time().deltaTime());
    }
}

// The fear ends at once and only the event waits. The last group set off before this 1.5 s wait
// began and settles after 1.25 s, so its walkers are slow again when the event fires.
engine::Routine AmbushTrigger::CompleteAmbush(engine::Handle<engine::Animator> playerAnimator) {
    SetScared(playerAnimator.get(), false);
    co_await engine::Wait::Seconds(kEndDelay);
    onAmbushEnd.Invoke();
}

}  // namespace game
