/*
 * Moves a key through its life: release, flight, pick-up and trailing. Start either makes the key
 * collectable or runs goToPimbo, which does so after its rise and then homes in on the player. The
 * trigger handler sets collected, which ends the flight loop and lets Update take over the
 * position. From then on actualposition holds the trailing point without the bob, while the
 * transform shows it with the bob added. The flags collectable and collected decide which part is
 * in charge, so their order matters.
 */
#include "game/level/Key.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/StarMoveOutward.hpp"
#include "game/level/WingedObject.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/player/PowerStates.hpp"

namespace game {

void Key::Reflect(engine::TypeBuilder<Key>& t) {
    t.Field("particle", &Key::particle)
        .Field("collectable", &Key::collectable)
        .Field("collected", &Key::collected)
        .Field("fromEnemy", &Key::fromEnemy)
        .Field("riseCurve", &Key::riseCurve)
        .Field("updownCurve", &Key::updownCurve)
        .Field("keyRiseSound", &Key::keyRiseSound)
        .Field("keyToPlayerSound", &Key::keyToPlayerSound)
        .Field("shouldPlayAnimationAndAudio", &Key::shouldPlayAnimationAndAudio)
        .Field("timeThreshold", &Key::timeThreshold)
        .Field("animationParameterTrigger", &Key::animationParameterTrigger)
        .Field("playerAudioClip", &Key::playerAudioClip)
        .Field("bounceheight", &Key::bounceheight)
        .Field("bounceSpeed", &Key::bounceSpeed)
        .Field("bounceOffset", &Key::bounceOffset);
    t.Method("PlayAudioAndAnimation", &Key::PlayAudioAndAnimation)
        .Method("spawnParticles", &Key::spawnParticles);
}

engine::GameObject* Key::player() {
    // The lookup by tag is repeated on each call while the handle is empty, so a key that found no
    // player yet keeps trying. Callers must handle null.
    if (!player_) player_ = engine::HandleOf(engine().FindWithTag("Player"));
    return player_.get();
}

void Key::Start() {
    actualposition = transform().position();
    if (fromEnemy) {
        // collectable is left for the routine to set, so a key from an enemy cannot be picked up
        // while it rises.
        StartCoroutine(goToPimbo(), "goToPimbo");
    } else {
        collectable = true;
    }
}

void Key::PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip) {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source && clip) source->PlayOneShot(clip);
}

engine::Routine Key::goToPimbo() {
    PlayOneShot(keyRiseSound);
    const float y0 = transform().position().y;
    const std::array<const engine::AnimationCurve*, 3> curves{&riseCurve, &updownCurve, &updownCurve};
    // Heights are absolute and measured from the release point: up 2, down to 1.5 and up to 2
    // again. At 0.5 seconds a stage, this takes about 1.5 seconds.
    const std::array<float, 3> heights{y0 + 2.0f, y0 + 1.5f, y0 + 2.0f};
    size_t stage = 0;
    float t = 0.0f;
    engine::Vector3 start = transform().position();
    while (stage < curves.size()) {
        t += engine().time().deltaTime();
        const float p = t / StageDuration;
        // The curve's value is clamped, so a reshaped curve never throws the key past its stage height.
        const float e = std::clamp(curves[stage]->Evaluate(p), 0.0f, 1.0f);
        const engine::Vector3 now = transform().position();
        // The target keeps the current x and z, so the stages move the key only vertically.
        const engine::Vector3 target{now.x, heights[stage], now.z};
        transform().SetPosition(start + (target - start) * e);
        if (p >= 1.0f) {
            t = 0.0f;
            ++stage;
            // The next stage blends from where this one really ended, which need not be its stage
            // height if the curve does not finish at 1.
            start = transform().position();
            // Leaves without waiting a frame, so the flight starts in the same frame in which the
            // last stage ends.
            if (stage >= curves.size()) break;
        }
        co_await engine::Wait::NextFrame();
    }
    // Opened before the flight, because the flight loop ends through the pick-up itself: touching
    // the player sets collected.
    collectable = true;
    PlayOneShot(keyToPlayerSound);
    float speed = 0.0f;
    while (!collected) {
        engine::GameObject* target = player();
        // With no player to fly to, the routine ends and the key stays where it is, still
        // collectable.
        if (!target) co_return;
        const float dt = engine().time().deltaTime();
        const engine::Vector3 here = transform().position();
        const engine::Vector3 there = target->transform().position();
        const float d = std::hypot(there.x - here.x, there.y - here.y);
        speed = speed < MaxFlightSpeed ? speed + FlightAcceleration * dt : MaxFlightSpeed;
        // Within one step of the player the key lands exactly on the position instead of passing
        // it. At speed 10 and a frame of 0.02 seconds, that is any distance under 0.2.
        if (d < speed * dt) {
            transform().SetPosition(there);
        } else {
            // The speed grows a second time in a frame that ends in a move: from rest, with a
            // frame of 0.02 seconds, it goes to 0.14 and then to 0.28.
            speed += FlightAcceleration * dt;
            transform().SetLocalPosition(engine::Vector3::MoveTowards(
                transform().localPosition(), transform().localPosition() + (there - here), speed * dt));
        }
        co_await engine::Wait::NextFrame();
    }
}

void Key::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!collectable || collected || !other.gameObject().CompareTag("Player")) return;
    // Trailing starts from where the key was touched, so it does not jump back to the position
    // stored in Start.
    actualposition = transform().position();
    // Ties the key to the object that touched it, so later calls to player() return that one while
    // it exists, without a search by tag.
    player_ = other.gameObject().handle();
    collected = true;
    if (GameManager* manager = GameManager::Instance()) {
        // The manager gets a handle, not ownership. Without a manager the key is still collected
        // and follows the player, but is not listed.
        manager->keys.push_back(gameObject().handle());
    } else {
        engine::Log::Warning("Key '" + gameObject().name() + "' collected without a level manager");
    }
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->Play();
    spawnParticles();
    if (WingedObject* holder = GetComponentInParent<WingedObject>()) holder->WingsFall();
}

void Key::Update() {
    if (!collected) return;
    followPlayer();
    WatchForStandingStill();
}

void Key::followPlayer() {
    engine::GameObject* target = player();
    PimboMovement* movement = target ? target->GetComponent<PimboMovement>() : nullptr;
    if (!movement) return;
    const float dt = engine().time().deltaTime();
    const engine::Vector3 p = target->transform().position();
    // The goal lies one unit behind the player's facing, and half a unit lower when the player is
    // big.
    const float behind = movement->facingRight ? -1.0f : 1.0f;
    const float lower = PowerStates::IsBig(movement->powerupState) ? -0.5f : 0.0f;
    const engine::Vector2 goal{p.x + behind, p.y + lower};
    const engine::Vector2 from{actualposition.x, actualposition.y};
    const float d = (goal - from).magnitude();
    // The step grows with the square of the distance, so the key rushes when far and eases in when
    // near. With a frame of 0.02 seconds, a distance of 3 gives a step of 0.36 and a distance of 1
    // gives 0.04. MoveTowards stops at the goal, so a long step cannot overshoot.
    const engine::Vector2 moved = engine::Vector2::MoveTowards(from, goal, 2.0f * d * d * dt);
    actualposition = {moved.x, moved.y, 0.0f};
    bounceOffset += bounceSpeed * dt;
    // The sine is near zero at both ends of the 0 to 1 range, so the wrap causes no visible jump.
    // At the default speed of 0.5 one bob takes about two seconds and peaks at bounceheight
    // halfway.
    if (bounceOffset > 1.0f) bounceOffset = 0.0f;
    const float bob = bounceheight * std::sin(bounceOffset * std::numbers::pi_v<float>);
    transform().SetPosition({actualposition.x, actualposition.y + bob, 0.0f});
}

void Key::WatchForStandingStill() {
    engine::GameObject* target = player();
    PimboMovement* movement = target ? target->GetComponent<PimboMovement>() : nullptr;
    if (!movement) return;
    if (movement->isMoving()) {
        notMovingTime = 0.0f;
        shouldPlayAnimationAndAudio = false;
        return;
    }
    // Only time spent still while the flag is set counts towards timeThreshold. Moving or firing
    // clears the flag, so the reaction plays at most once each time it is set.
    if (!shouldPlayAnimationAndAudio) return;
    notMovingTime += engine().time().deltaTime();
    if (notMovingTime >= timeThreshold) {
        PlayAudioAndAnimation();
        shouldPlayAnimationAndAudio = false;
    }
}

void Key::PlayAudioAndAnimation() {
    engine::GameObject* target = player();
    if (!target) return;
    if (engine::Animator* animator = target->GetComponent<engine::Animator>()) {
        animator->SetTrigger(animationParameterTrigger);
    } else {
        // A missing Animator is logged but does not stop the sound below.
        engine::Log::Error("Key '" + gameObject().name() +
                           "': the player has no Animator for the key reaction");
    }
    engine::AudioSource* source = target->GetComponent<engine::AudioSource>();
    if (!source || !playerAudioClip) {
        engine::Log::Error("Key '" + gameObject().name() +
                           "': the player has no AudioSource or the reaction clip is not set");
        return;
    }
    source->PlayOneShot(playerAudioClip);
}

void Key::spawnParticles() {
    if (!particle) {
        engine::Log::Error("Key '" + gameObject().name() + "': required 'particle' is not set");
        return;
    }
    StarMoveOutward::SpawnBurst(engine(), *particle, transform().position());
}

}  // namespace game
