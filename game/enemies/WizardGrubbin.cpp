/*
 * Two activities run side by side: the Shoot coroutine fires on a timer, and Update glides the
 * boss between points. realPosition is the place on the path without the bob; GlideTo sets
 * prevPosition, moveToPosition and t, and Update eases between the two points and writes the
 * transform. currentDivePos is -1 when no dive runs, otherwise the index of the dive point being
 * approached; it holds off new glides and decides whether a contact crushes the player. hitByStomp
 * clears shootingAllowed, which stops both the shots and the scripted movement.
 */
#include "game/enemies/WizardGrubbin.hpp"

#include <cmath>
#include <string>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kShootRoutine = "Shoot";
constexpr float kArrivedSq = 1e-10f;
constexpr float kCrushedGravity = 5.0f;
constexpr float kWandCheck = 0.1f;
constexpr float kWandTilt = 40.0f;
constexpr float kNoDirection = 1e-5f;

}  // namespace

void WizardGrubbin::Reflect(engine::TypeBuilder<WizardGrubbin>& t) {
    t.Field("shootRate", &WizardGrubbin::shootRate)
        .Field("moveSpeed", &WizardGrubbin::moveSpeed)
        .Field("magicPrefab", &WizardGrubbin::magicPrefab)
        .Field("magicOffset", &WizardGrubbin::magicOffset)
        .Field("shootSpeed", &WizardGrubbin::shootSpeed)
        .Field("wandPrefab", &WizardGrubbin::wandPrefab)
        .Field("hitSpike", &WizardGrubbin::hitSpike)
        .Field("shootSound", &WizardGrubbin::shootSound)
        .Field("moveSound", &WizardGrubbin::moveSound)
        .Field("shootingAllowed", &WizardGrubbin::shootingAllowed)
        .Field("positions", &WizardGrubbin::positions)
        .Field("divePositions", &WizardGrubbin::divePositions)
        .Field("bobbingSpeed", &WizardGrubbin::bobbingSpeed)
        .Field("bobbingHeight", &WizardGrubbin::bobbingHeight)
        .Field("crushedPimbo", &WizardGrubbin::crushedPimbo);
    t.Method("MoveToPosition", &WizardGrubbin::MoveToPosition)
        .Method("DiveDown", &WizardGrubbin::DiveDown)
        .Method("StartShooting", &WizardGrubbin::StartShooting)
        .Method("StopShooting", &WizardGrubbin::StopShooting);
}

void WizardGrubbin::Start() {
    Grubbin::Start();
    player = engine::HandleOf(engine().FindWithTag("Player"));
    moveToPosition = transform().position();
    // Path position and target start equal, so the boss counts as arrived and only bobs until a
    // glide is asked for.
    realPosition = moveToPosition;
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    // Runs while the boss sleeps too; shots need it to be on screen.
    StartShooting();
}

// --- shooting ---

void WizardGrubbin::StartShooting() {
    // Started under a name so that StopShooting can end it by that name.
    StartCoroutine(Shoot(), kShootRoutine);
}

void WizardGrubbin::StopShooting() {
    StopCoroutine(kShootRoutine);
}

engine::Routine WizardGrubbin::Shoot() {
    for (;;) {
        // shootRate is a pause in seconds, not a frequency: 2 means a round every two seconds.
        // Waiting first also delays the opening shot by that much.
        co_await engine::Wait::Seconds(shootRate);
        ShootMagic();
        if (engine::Animator* anim = animator.get()) anim->SetTrigger("magicAttack");
    }
}

void WizardGrubbin::ShootMagic() {
    // Failing a condition skips this shot alone; the loop in Shoot goes on and tries again after
    // the next wait.
    if (Crushed() || objectState == ObjectState::knockedAway || !shootingAllowed || !isVisible || !player ||
        !magicPrefab)
        return;
    const Vector3 start = transform().position() + Vector3(magicOffset.x, magicOffset.y, 0.0f);
    GameObject* shot = engine().Instantiate(*magicPrefab, start);
    if (!shot) return;
    const Vector3 toPlayer = player->transform().position() - start;
    const float distance = toPlayer.magnitude();
    // A player 3 right of and 4 above the shot's start is 5 away, giving (0.6, 0.8) and, at
    // shootSpeed 10, a velocity of (6, 8). The threshold avoids dividing by a distance near zero.
    const Vector3 direction = distance > kNoDirection ? toPlayer / distance : Vector3();
    if (auto* body = shot->GetComponent<EnemyAI>())
        body->SetRealVelocity({direction.x * shootSpeed, direction.y * shootSpeed});
    else
        engine::Log::Error(ToString() + ": the magic template has no enemy body; the shot does not move");
    if (engine::AudioSource* source = audioSource.get(); source && shootSound)
        source->PlayOneShot(shootSound);
}

// --- scripted movement ---

void WizardGrubbin::Update() {
    Grubbin::Update();
    // Once the boss is crushed or knocked away, the position must be left to the body; without
    // this return the last line would overwrite it every frame.
    if (Crushed() || objectState == ObjectState::knockedAway || !shootingAllowed) return;
    // Both sides are squared, so 1e-10 means a distance of 1e-5.
    if ((realPosition - moveToPosition).sqrMagnitude() < kArrivedSq) {
        moveInitiated = false;
        t = 0.0f;
        // At (or, with a shortened path, past) the last dive point the dive ends.
        if (currentDivePos >= static_cast<int>(divePositions.size()) - 1) {
            currentDivePos = -1;
        } else if (currentDivePos >= 0) {
            // With three dive points the index goes 0, 1, 2 on successive arrivals and then back
            // to -1. These later legs are set up here and not through GlideTo, so moveSound is
            // heard only at the start of the dive.
            ++currentDivePos;
            prevPosition = realPosition;
            const engine::Vector2 next = divePositions[static_cast<size_t>(currentDivePos)];
            moveToPosition = Vector3(next.x, next.y, 0.0f);
            moveInitiated = true;
        }
    } else if (moveInitiated) {
        static const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        // The clamp holds the fraction at 1 once t runs past the end, so the boss stops at the
        // target and the arrival test can pass.
        const float k = std::clamp(ease.Evaluate(t), 0.0f, 1.0f);
        realPosition = prevPosition + (moveToPosition - prevPosition) * k;
        // Time, not distance, sets the pace: a moveSpeed of 0.5 makes any leg last two seconds.
        // Advancing t after its use lets the leg begin at prevPosition.
        t += engine().time().deltaTime() * moveSpeed;
    }
    // The bob goes into the transform but not into realPosition, so it neither adds up over frames
    // nor disturbs the arrival test. A height of 0.5 swings between 0.5 below and 0.5 above the
    // path.
    const float bob = bobbingHeight * std::sin(engine().time().time() * bobbingSpeed);
    transform().SetPosition(realPosition + Vector3(0.0f, bob, 0.0f));
}

// Starts from realPosition, so a call in the middle of a glide bends the path from the current
// point without a jump.
void WizardGrubbin::GlideTo(engine::Vector2 target) {
    moveInitiated = true;
    prevPosition = realPosition;
    t = 0.0f;
    moveToPosition = Vector3(target.x, target.y, 0.0f);
    if (engine::AudioSource* source = audioSource.get(); source && moveSound) source->PlayOneShot(moveSound);
}

// A running dive has priority: the request is dropped, not queued. An index outside positions is
// logged and leaves the current movement as it was.
void WizardGrubbin::MoveToPosition(int position) {
    if (currentDivePos >= 0 || Crushed()) return;
    if (position < 0 || position >= static_cast<int>(positions.size())) {
        engine::Log::Error(ToString() + ": no glide point " + std::to_string(position) +
                           "; the glide is skipped");
        return;
    }
    GlideTo(positions[static_cast<size_t>(position)]);
}

// A dive may cut into a plain glide but not into another dive. Only the first leg is started here;
// Update moves on to the later points.
void WizardGrubbin::DiveDown() {
    if (Crushed() || currentDivePos != -1) return;
    if (divePositions.empty()) {
        engine::Log::Error(ToString() + ": no dive points; the dive is skipped");
        return;
    }
    currentDivePos = 0;
    GlideTo(divePositions.front());
}

// --- contacts ---

void WizardGrubbin::OnCollisionEnter2D(const engine::Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    engine::Log::Info("Collision with " + other->name());
    engine::Log::Info("currentDivePos: " + std::to_string(currentDivePos));
    // Only index 0, the leg toward the first dive point, crushes the player; contacts on later
    // legs or outside a dive end here.
    if (!other->CompareTag("Player") || currentDivePos != 0) return;
    if (auto* m = other->GetComponent<PimboMovement>(); m && crushedPimbo)
        m->TransformIntoObject(crushedPimbo);
}

// With shootingAllowed false, Update no longer writes the position, so the gravity set here can
// act on the body. The Shoot loop keeps running, but ShootMagic returns early.
void WizardGrubbin::hitByStomp(GameObject& stomper) {
    Grubbin::hitByStomp(stomper);
    shootingAllowed = false;
    moveInitiated = false;
    t = 0.0f;
    gravity = kCrushedGravity;
    if (hitSpike) spikeEffect = engine::HandleOf(engine().Instantiate(*hitSpike, transform().position()));
    if (wandPrefab) {
        droppedWand = engine::HandleOf(engine().Instantiate(
            *wandPrefab, transform().position() + Vector3(magicOffset.x, magicOffset.y, 0.0f)));
        StartCoroutine(UpdateWandRotation());
    }
}

// Looks at the dropped wand every 0.1 s until it is grounded, then tilts it to 40 degrees once and
// ends. It also ends when the wand is gone or about to be destroyed.
engine::Routine WizardGrubbin::UpdateWandRotation() {
    for (;;) {
        GameObject* wand = droppedWand.get();
        if (!wand || wand->destroyRequested()) co_return;
        if (auto* body = wand->GetComponent<ObjectPhysics>();
            body && body->objectState == ObjectState::grounded) {
            wand->transform().SetEulerAngles(Vector3(0.0f, 0.0f, kWandTilt));
            co_return;
        }
        co_await engine::Wait::Seconds(kWandCheck);
    }
}

}  // namespace game
