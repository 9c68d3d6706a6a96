/*
 * Runs a boss as a state machine: it waits at its home position, falls toward a player who lines
 * up with it, lands, and travels back. Contacts, delayed calls and the per-frame checks ask for a
 * new state, and ChangeState sets up the motion, looks and timers that go with it. fallDirection
 * is shared by detection, motion and landing, so it has to be set before a fall begins. Delayed
 * calls can arrive after the state has moved on, which is why PondrakRise and FlipBack test it
 * first. A cape hit opens the stomp phase, the last stomp leads to FallBack, and a ground pound
 * there starts the ending.
 */
#include "game/enemies/GiantPondrak.hpp"

#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/StompRules.hpp"
#include "game/level/IDestructible.hpp"
#include "game/level/SpikesFlagPole.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using States = GiantPondrak::PondrakStates;

namespace {

// Added to the pole's x when DetectFlagpole picks a side, so a boss up to 2 units right of the
// pole still falls right.
constexpr float kFlagpoleSideOffset = 2.0f;
constexpr float kTintTime = 0.2f;
constexpr float kEndCutsceneDelay = 2.0f;
constexpr float kFlagFlipSpeed = 2.0f;
constexpr float kFallToFlagDelay = 0.5f;

// A value that the name table lacks gives "?", so the log line never receives a null string.
const char* StateName(States s) {
    for (const auto& [name, value] : engine::EnumNames<States>::values)
        if (value == s) return name;
    return "?";
}

}  // namespace

// The home position, internalGravity, defaultColor and the animator, audio and camera handles are
// left out because Start fills them in.
void GiantPondrak::Reflect(engine::TypeBuilder<GiantPondrak>& t) {
    t.Field("hitColor", &GiantPondrak::hitColor)
        .Field("mainCollider", &GiantPondrak::mainCollider)
        .Field("vulnerableCollider", &GiantPondrak::vulnerableCollider)
        .Field("fallBackCollider", &GiantPondrak::fallBackCollider)
        .Field("hurtEffectPrefab", &GiantPondrak::hurtEffectPrefab)
        .Field("addDetectionRange", &GiantPondrak::addDetectionRange)
        .Field("landWaitTime", &GiantPondrak::landWaitTime)
        .Field("riseSpeed", &GiantPondrak::riseSpeed)
        .Field("vulnerableTime", &GiantPondrak::vulnerableTime)
        .Field("health", &GiantPondrak::health)
        .Field("hitEffect", &GiantPondrak::hitEffect)
        .Field("pondrakLandSound", &GiantPondrak::pondrakLandSound)
        .Field("pondrakHurtSound", &GiantPondrak::pondrakHurtSound)
        .Field("boomSound", &GiantPondrak::boomSound)
        .Field("flipBackSound", &GiantPondrak::flipBackSound)
        .Field("raycastConfigurations", &GiantPondrak::raycastConfigurations)
        .Field("hitEffectTriggerLayers", &GiantPondrak::hitEffectTriggerLayers)
        .Field("currentState", &GiantPondrak::currentState)
        .Field("checkSides", &GiantPondrak::checkSides)
        .Field("poofEffectPrefab", &GiantPondrak::poofEffectPrefab)
        .Field("defeatTimeline", &GiantPondrak::defeatTimeline)
        .Field("cutsceneTime", &GiantPondrak::cutsceneTime)
        .Field("fallDirection", &GiantPondrak::fallDirection)
        .Field("shakeTriggerLayers", &GiantPondrak::shakeTriggerLayers)
        .Field("audioTriggerLayers", &GiantPondrak::audioTriggerLayers)
        .Field("spinAttackBouncePower", &GiantPondrak::spinAttackBouncePower)
        .Field("pimboLaunched", &GiantPondrak::pimboLaunched)
        .Field("flagpole", &GiantPondrak::flagpole)
        .Field("onPondrakDefeat", &GiantPondrak::onPondrakDefeat);
    // Invoke and CancelInvoke name their targets by these strings, so renaming an entry means
    // changing those calls too.
    t.Method("DetectFlagpole", &GiantPondrak::DetectFlagpole)
        .Method("FlipBack", &GiantPondrak::FlipBack)
        .Method("FallToFlagAfterFlip", &GiantPondrak::FallToFlagAfterFlip)
        .Method("PondrakRise", &GiantPondrak::PondrakRise)
        .Method("StopTint", &GiantPondrak::StopTint)
        .Method("TriggerEndCutscene", &GiantPondrak::TriggerEndCutscene);
}

// --- first frame and per frame ---

void GiantPondrak::Start() {
    EnemyAI::Start();
    // It hangs still until a fall; every fall accelerates at the body's own gravity.
    internalGravity = gravity;
    gravity = 0.0f;
    const Vector3 p = transform().position();
    // Update ends a rise by comparing with this position, on the axis of the fall alone.
    initialPosition = {p.x, p.y};
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    cameraFollow = engine::HandleOf(engine().FindObjectOfType<CameraFollow>());
    materials.clear();
    for (engine::SpriteRenderer* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        materials.push_back(engine::HandleOf(r));
    // The first renderer's colour stands for the whole boss: StopTint writes it back to all the
    // renderers.
    if (materials.empty())
        engine::Log::Warning(ToString() + ": no sprite renderer to tint; the hurt tint is skipped");
    else
        defaultColor = materials.front()->material().GetColor("_Color");
    if (!mainCollider || !vulnerableCollider || !fallBackCollider)
        engine::Log::Error(ToString() +
                           ": mainCollider, vulnerableCollider and fallBackCollider must all be set; "
                           "the missing ones are skipped");
    if (!animator)
        engine::Log::Error(ToString() + ": no Animator; its looks and the fall-back wait are skipped");
}

void GiantPondrak::Update() {
    ObjectPhysics::Update();
    const Vector3 p = transform().position();
    // The way home is opposite to the fall, so after a fall down the boss is back once y has
    // climbed to the start height. The tests are inequalities because a step can jump past the
    // exact spot, say from 4.98 to 5.01 with home at 5.
    if (currentState == States::Rising) {
        bool back = false;
        switch (fallDirection) {
            case FallDirections::Down:
                back = p.y >= initialPosition.y;
                break;
            case FallDirections::Left:
                back = p.x >= initialPosition.x;
                break;
            case FallDirections::Right:
                back = p.x <= initialPosition.x;
                break;
            case FallDirections::Up:
                back = p.y <= initialPosition.y;
                break;
        }
        if (back) ChangeState(States::Idle);
    } else if (currentState == States::Idle) {
        // The player is looked for only while idle, so someone crossing underneath cannot redirect
        // a fall or a rise.
        DetectPlayer();
    }
}

// Compares centre distances with half the boss's size plus addDetectionRange: with a width of 4
// and a range of 1, a player less than 3 units away in x is in the column. The column is tested
// before the row, so a player above or below who is in both draws a vertical fall. Without a
// manager or a first player the boss stays idle.
void GiantPondrak::DetectPlayer() {
    GameManager* manager = GameManager::Instance();
    PimboMovement* player = manager ? manager->GetPlayer(0) : nullptr;
    if (!player) return;
    const Vector3 pp = player->transform().position();
    const Vector3 bp = transform().position();
    const bool inColumn = std::fabs(pp.x - bp.x) < width * 0.5f + addDetectionRange;
    const bool inRow = std::fabs(pp.y - bp.y) < height * 0.5f + addDetectionRange;
    if (pp.y < bp.y && inColumn)
        Fall(FallDirections::Down);
    else if (pp.y > bp.y && inColumn)
        Fall(FallDirections::Up);
    else if (checkSides && pp.x < bp.x && inRow)
        Fall(FallDirections::Left);
    else if (checkSides && pp.x > bp.x && inRow)
        Fall(FallDirections::Right);
}

// The direction goes in first because ChangeState reads it to choose the sound and the animator
// flag.
void GiantPondrak::Fall(FallDirections direction) {
    fallDirection = direction;
    ChangeState(States::Falling);
}

// --- states ---

void GiantPondrak::ChangeState(States newState) {
    // The old state is kept because Landed acts differently after a fall than after a flip back.
    // Nothing filters out a repeated state: entering it again runs its setup and timers again.
    const States old = currentState;
    currentState = newState;
    engine::Log::Info(std::string("Changing state to ") + StateName(newState) + " from " + StateName(old));
    engine::Animator* anim = animator.get();
    auto setBool = [anim](const char* name, bool value) {
        if (anim) anim->SetBool(name, value);
    };
    engine::AudioSource* source = audioSource.get();
    const bool up = fallDirection == FallDirections::Up;
    switch (newState) {
        case States::Idle:
            setBool("angry", false);
            gravity = 0.0f;
            velocity = Vector2::zero();
            break;
        case States::Falling:
            velocity = Vector2::zero();
            // An upward fall gets neither the angry look nor the falling sound, and Landed skips
            // the matching Stop for it.
            if (!up) {
                setBool("angry", true);
                if (source) source->Play();
            }
            // From its first fall on, the boss also reacts to a player beside it, even if the
            // scene started it with checkSides off.
            checkSides = true;
            gravity = internalGravity;
            break;
        case States::Landed:
            setBool("flip", false);
            gravity = 0.0f;
            velocity = Vector2::zero();
            if (old == States::Falling) {
                if (!up && source) source->Stop();
                InstantiateHitEffect();
                // The mask works as a switch here: the sounds play if it holds any layer at all,
                // whichever layer was struck.
                if (source && audioTriggerLayers.value != 0 && !up) {
                    PlayOneShot(pondrakLandSound);
                    PlayOneShot(boomSound);
                }
            }
            // Also after a flip back: that is what brings it home again.
            Invoke("PondrakRise", landWaitTime);
            break;
        case States::Rising:
            setBool("angry", false);
            setBool("flip", false);
            // Each speed is the reverse of the fall, and with gravity at zero it stays constant:
            // at a riseSpeed of 2, a 6-unit fall takes 3 seconds to undo. Sideways speed goes
            // through SetRealVelocity because HorizontalMovement moves by realVelocity.
            switch (fallDirection) {
                case FallDirections::Down:
                    velocity = {0.0f, riseSpeed};
                    break;
                case FallDirections::Left:
                    SetRealVelocity({riseSpeed, 0.0f});
                    break;
                case FallDirections::Right:
                    SetRealVelocity({-riseSpeed, 0.0f});
                    break;
                case FallDirections::Up:
                    velocity = {0.0f, -riseSpeed};
                    break;
            }
            gravity = 0.0f;
            break;
        case States::Vulnerable:
            setBool("flip", true);
            setBool("angry", false);
            gravity = 0.0f;
            velocity = Vector2::zero();
            // FlipBack reverses this swap, either when the timer below ends or earlier when
            // DetectFlagpole calls it.
            SetColliderOn(mainCollider, false);
            SetColliderOn(vulnerableCollider, true);
            Invoke("FlipBack", vulnerableTime);
            break;
        // A FlipBack timer still pending from Vulnerable does nothing here, since FlipBack tests
        // for its own state.
        case States::FallBack:
            SetColliderOn(mainCollider, false);
            SetColliderOn(vulnerableCollider, false);
            SetColliderOn(fallBackCollider, true);
            if (const int ground = engine().layers().NameToLayer("Ground"); ground >= 0)
                gameObject().SetLayer(ground);
            else
                engine::Log::Warning(ToString() + ": no layer \"Ground\"; the fallen boss keeps its layer");
            setBool("fall", true);
            StartCoroutine(MonitorFallBackAnimation());
            break;
    }
}

// Queued on landing. If a cape has turned the boss over or the pole has started a new fall in the
// meantime, the state is no longer Landed and the call is dropped.
void GiantPondrak::PondrakRise() {
    if (currentState == States::Landed) ChangeState(States::Rising);
}

// --- motion ---

Vector3 GiantPondrak::HorizontalMovement(Vector3 p) {
    // Moves by the speed of the previous step, then accelerates. With gravity 10 and steps of 0.1
    // s, a fall to the left starts at speed 0: the first step moves nothing and leaves -1, the
    // second moves -0.1 and leaves -2.
    p.x += realVelocity().x * adjDeltaTime;
    if (gravity != 0.0f &&
        (fallDirection == FallDirections::Left || fallDirection == FallDirections::Right)) {
        const float side = fallDirection == FallDirections::Left ? -1.0f : 1.0f;
        SetRealVelocity({realVelocity().x + side * gravity * adjDeltaTime, realVelocity().y});
    }
    return p;
}

// Gravity pulls upward when fallDirection is Up. A sideways fall gets no vertical pull and, as
// ChangeState zeroed the velocity at its start, does not sag.
Vector3 GiantPondrak::VerticalMovement(Vector3 p) {
    p.y += velocity.y * adjDeltaTime;
    if (gravity != 0.0f) {
        if (fallDirection == FallDirections::Down) velocity.y -= adjDeltaTime * gravity;
        if (fallDirection == FallDirections::Up) velocity.y += adjDeltaTime * gravity;
    }
    return p;
}

// Counts for upward falls as well as downward ones. In a sideways fall this contact is ignored,
// because there a wall ends the fall.
void GiantPondrak::Land(GameObject& other) {
    if (currentState == States::Falling &&
        (fallDirection == FallDirections::Down || fallDirection == FallDirections::Up))
        Impact(&other);
}

void GiantPondrak::onTouchWall(GameObject& other) {
    if (currentState == States::Falling &&
        (fallDirection == FallDirections::Left || fallDirection == FallDirections::Right))
        Impact(&other);
}

// A boss climbing home may meet a ceiling below its start height; it then turns Idle where it is
// instead of staying in Rising. In an upward fall the ceiling is the landing place.
void GiantPondrak::HitCeiling(GameObject& /*other*/) {
    if (currentState == States::Rising && fallDirection == FallDirections::Down)
        ChangeState(States::Idle);
    else if (currentState == States::Falling && fallDirection == FallDirections::Up)
        ChangeState(States::Landed);
}

void GiantPondrak::Impact(GameObject* shakeOther) {
    TriggerScreenShake(shakeOther);
    InstantiateHitEffect();
    ChangeState(States::Landed);
}

// Each probe that allows the current direction is a box cast of zero length, which makes it an
// overlap test around the boss's centre plus the probe's offset. The layers it finds decide
// whether the effect appears; effectSpawnOffset, measured from the boss and not from the contact,
// decides where.
void GiantPondrak::InstantiateHitEffect() {
    const Vector3 p = transform().position();
    const Vector2 centre{p.x, p.y};
    const auto& world = engine().Module<engine::PhysicsWorld>();
    for (const RaycastConfiguration& probe : raycastConfigurations) {
        if (!probe.Allows(fallDirection)) continue;
        const auto hits = world.BoxCastAll(centre + probe.offset, probe.size, 0.0f, Vector2::zero(), 0.0f);
        for (const auto& hit : hits) {
            if (!hit.collider || !hitEffectTriggerLayers.Contains(hit.collider->gameObject().layer()))
                continue;
            if (!hitEffect) continue;
            engine().Instantiate(
                *hitEffect, Vector3(p.x + probe.effectSpawnOffset.x, p.y + probe.effectSpawnOffset.y, 0.0f));
        }
    }
}

// The struck object's layer decides on the shake; a null object or a missing camera means none.
void GiantPondrak::TriggerScreenShake(GameObject* other) {
    if (!other || !shakeTriggerLayers.Contains(other->layer())) return;
    if (CameraFollow* follow = cameraFollow.get()) follow->ShakeCameraRepeatedlyDefault();
}

// --- turning over and stomps ---

void GiantPondrak::OnCapeAttack(bool /*hitFromLeft*/) {
    // A cape works only between landing and rising, so landWaitTime is the player's window for it.
    if (currentState == States::Landed) ChangeState(States::Vulnerable);
}

// Without a collider the width is 0, so the distance test in FlipBack cannot pass and the boss
// flips back as if no pole were near.
float GiantPondrak::MainColliderWidth() const {
    const engine::BoxCollider2D* box = mainCollider.get();
    return box ? box->bounds().width : 0.0f;
}

void GiantPondrak::FlipBack() {
    // Drops a timer that ends after the last stomp; without this test a defeated boss would get
    // its main collider back and land again.
    if (currentState != States::Vulnerable) return;
    SetColliderOn(mainCollider, true);
    SetColliderOn(vulnerableCollider, false);
    if (audioSource && flipBackSound) PlayOneShot(flipBackSound);
    // Over the pole means within half the main collider's width: for a width of 4, less than 2
    // units from the pole's x.
    if (const SpikesFlagPole* pole = flagpole.get();
        pole &&
        std::fabs(pole->transform().position().x - transform().position().x) < MainColliderWidth() * 0.5f) {
        engine::Log::Info("Pondrak is targeting the flagpole, staying in current state.");
        // Over the pole a timed flip back tries again after the usual time: it never stays turned over for
        // good. The pole's own call falls onto it a moment later anyway.
        if (!flagFlip_) Invoke("FlipBack", vulnerableTime);
        return;
    }
    // Coming from Vulnerable, this gives no impact effects and only starts the usual wait before
    // the rise.
    ChangeState(States::Landed);
}

// A stomp counts only while the boss is turned over; otherwise it is handled as a touch on the
// side. With health at 3, two stomps leave it Vulnerable and the third brings it to 0 and into
// FallBack. Stomps do not restart the vulnerable timer.
void GiantPondrak::hitByStomp(GameObject& player) {
    if (currentState != States::Vulnerable) {
        hitOnSide(player);
        return;
    }
    --health;
    if (health <= 0) ChangeState(States::FallBack);
    SetTint(hitColor);
    Invoke("StopTint", kTintTime);
    PlayOneShot(pondrakHurtSound);
    StompRules::Bounce(player);
    if (hurtEffectPrefab) {
        const Vector3 pp = player.transform().position();
        Vector2 at{pp.x, pp.y};
        // Places the effect at the point of the boss's collider nearest the player; without a
        // collider the player's own position serves.
        if (const engine::Collider2D* own = OwnCollider()) at = own->ClosestPoint(at);
        engine().Instantiate(*hurtEffectPrefab, Vector3(at.x, at.y, 0.0f));
    }
}

void GiantPondrak::StopTint() {
    SetTint(defaultColor);
}

void GiantPondrak::SetTint(engine::Color color) {
    for (const auto& r : materials)
        if (engine::SpriteRenderer* renderer = r.get()) renderer->material().SetColor("_Color", color);
}

// Waits in two steps because the animator does not enter "falldown" at the moment the flag is set:
// testing only for the end would pass at once. A normalizedTime of 1 is one full play, and leaving
// the state early also ends the wait.
engine::Routine GiantPondrak::MonitorFallBackAnimation() {
    auto current = [this] {
        const engine::Animator* anim = animator.get();
        return anim ? anim->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
    };
    co_await engine::Wait::Until([current] { return current().IsName("falldown"); });
    co_await engine::Wait::While([current] {
        const engine::AnimatorStateInfo info = current();
        return info.IsName("falldown") && info.normalizedTime < 1.0f;
    });
    if (CameraFollow* follow = cameraFollow.get()) {
        follow->ShakeCameraRepeatedlyDefault();
        PlayOneShot(boomSound);
    }
}

// --- defeat ---

void GiantPondrak::OnGroundPound(PimboMovement& player) {
    // Only the fallen boss reacts to a pound. The player is frozen and the level timer stopped at
    // once, while the end cutscene follows 2 seconds later, after the poof and the boss's own
    // timeline have started.
    if (currentState != States::FallBack) return;
    player.Freeze();
    onPondrakDefeat.Invoke();
    if (poofEffectPrefab) engine().Instantiate(*poofEffectPrefab, transform().position());
    if (GameManager* manager = GameManager::Instance()) manager->StopTimer();
    if (auto* timeline = GetComponent<engine::TimelinePlayer>()) timeline->Play();
    Invoke("TriggerEndCutscene", kEndCutsceneDelay);
}

// The manager is looked up afresh after the delay. It supplies the cutscene routine, but the
// coroutine is started on the boss.
void GiantPondrak::TriggerEndCutscene() {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error(ToString() + ": no level manager to end the level");
        return;
    }
    StartCoroutine(manager->TriggerEndLevelCutscene(defeatTimeline, 0.0f, cutsceneTime, true, true, true));
}

// --- touches and the flag pole ---

void GiantPondrak::OnTriggerEnter2D(engine::Collider2D& other) {
    EnemyAI::OnTriggerEnter2D(other);
    GameObject& touching = other.gameObject();
    engine::Log::Info("Collision with " + touching.name());
    // Destructible objects break in whatever state the boss is. One that also has a physics body
    // is knocked away, the first argument being true when it lies left of the boss.
    if (IDestructible* destructible = touching.GetComponent<IDestructible>()) {
        destructible->OnDestruction();
        InstantiateHitEffect();
        if (ObjectPhysics* body = touching.GetComponent<ObjectPhysics>())
            body->KnockAway(touching.transform().position().x < transform().position().x, true,
                            KnockAwayType::rotate);
    }
    if (!touching.CompareTag("Player")) return;
    const PimboMovement* m = touching.GetComponent<PimboMovement>();
    // A spinning player touched during an upward fall is launched: the vertical speed is
    // multiplied and the horizontal one kept, so 5 with a power of 4 becomes 20.
    if (!m || currentState != States::Falling || fallDirection != FallDirections::Up || !m->spinning) return;
    if (auto* body = touching.GetComponent<engine::Rigidbody2D>()) {
        const Vector2 v = body->velocity();
        body->SetVelocity({v.x, v.y * spinAttackBouncePower});
    }
    PlayOneShot(pimboLaunched);
}

void GiantPondrak::DetectFlagpole() {
    const SpikesFlagPole* pole = flagpole.get();
    if (!pole) {
        engine::Log::Warning("Flagpole reference is missing.");
        return;
    }
    const float poleX = pole->transform().position().x;
    // With the pole at x 10, a boss at 11 gives 10 + 2 - 11 = 1 and falls right; at 13 it gives -1
    // and falls left.
    fallDirection = poleX + kFlagpoleSideOffset - transform().position().x >= 0.0f ? FallDirections::Right
                                                                                   : FallDirections::Left;
    engine::Log::Info("Flagpole detected and Pondrak is reacting!");
    if (currentState == States::FallBack) return;
    if (currentState == States::Vulnerable) {
        if (animator) animator->SetFloat("flipSpeed", kFlagFlipSpeed);
        // The pending timer is cancelled so that it cannot run FlipBack again before the fall.
        // flagFlip_ is set just around the direct call, which keeps FlipBack from queuing a new
        // one over the pole.
        CancelInvoke("FlipBack");
        flagFlip_ = true;
        FlipBack();
        flagFlip_ = false;
        Invoke("FallToFlagAfterFlip", kFallToFlagDelay);
        return;
    }
    ChangeState(States::Falling);
}

// Restores the normal flip speed and falls in the direction DetectFlagpole chose. A rise still
// queued by the flip is dropped while the boss is falling.
void GiantPondrak::FallToFlagAfterFlip() {
    if (animator) animator->SetFloat("flipSpeed", 1.0f);
    ChangeState(States::Falling);
}

// --- helpers ---

void GiantPondrak::PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (engine::AudioSource* source = audioSource.get(); source && clip) source->PlayOneShot(clip);
}

// An empty handle is skipped, so ChangeState can switch colliders that the scene left unset.
void GiantPondrak::SetColliderOn(const engine::Handle<engine::BoxCollider2D>& collider, bool on) {
    if (engine::BoxCollider2D* box = collider.get()) box->SetEnabled(on);
}

}  // namespace game
