/*
 * Runs a boss fight as steering on top of the physics step. StartFight picks at random between the
 * chase with timed jumps and the dash attack; FixedUpdate then steers according to dashAttackMode,
 * and a finished dash leads back to the chase. Steering keeps the speed in velocity.x and the
 * direction in movingLeft. Stomps lower health, which sets the boss's size, and fightEnded stops
 * both steering and jumps.
 */
#include "game/enemies/NormalGrubbinBoss.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kChaseSpeed = 2.0f;
constexpr float kDriftSpeed = 0.5f;
constexpr float kDashBackSpeed = 1.0f;
constexpr engine::Vector2 kDashVelocity{3.0f, 1.0f};
constexpr float kDashWalkSpeed = 3.0f;
constexpr float kJumpDelayMin = 1.0f;
constexpr float kJumpDelayMax = 2.0f;
constexpr float kStompPitch = 1.25f;
constexpr float kDashJumpPitch = 1.1f;
constexpr float kGloatDelay = 0.5f;

}  // namespace

void NormalGrubbinBoss::Reflect(engine::TypeBuilder<NormalGrubbinBoss>& t) {
    t.Field("fightStarted", &NormalGrubbinBoss::fightStarted)
        .Field("fightEnded", &NormalGrubbinBoss::fightEnded)
        .Field("health", &NormalGrubbinBoss::health)
        .Field("jumpHeight", &NormalGrubbinBoss::jumpHeight)
        .Field("stompSound", &NormalGrubbinBoss::stompSound)
        .Field("jumpSound", &NormalGrubbinBoss::jumpSound)
        .Field("landSound", &NormalGrubbinBoss::landSound)
        .Field("hitEffectPrefab", &NormalGrubbinBoss::hitEffectPrefab)
        .Field("dashWalkBackPos", &NormalGrubbinBoss::dashWalkBackPos)
        .Field("dashForwardPos", &NormalGrubbinBoss::dashForwardPos)
        .Field("dashJumpSound", &NormalGrubbinBoss::dashJumpSound)
        .Field("dashParticlesPosition", &NormalGrubbinBoss::dashParticlesPosition)
        .Field("dashPrefab", &NormalGrubbinBoss::dashPrefab)
        .Field("smirkGrubbin", &NormalGrubbinBoss::smirkGrubbin);
    t.Method("StartFight", &NormalGrubbinBoss::StartFight)
        .Method("DashWalkBack", &NormalGrubbinBoss::DashWalkBack)
        .Method("Jump", &NormalGrubbinBoss::Jump);
}

void NormalGrubbinBoss::Start() {
    EnemyAI::Start();
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    // The world scale is taken because SetYScale applies it while the boss has no parent, when
    // local and world scale are the same.
    const Vector3 scale = transform().lossyScale();
    originalScale = {scale.x, scale.y};
    // Kept apart from height, which changes with each shrink, so that every scale factor applies
    // to the full size and the factors do not multiply up.
    authoredHeight_ = height;
    if (!audioSource) engine::Log::Error(ToString() + ": no AudioSource; its sounds are skipped");
    if (!animator) engine::Log::Error(ToString() + ": no Animator; its looks are skipped");
}

// --- the fight ---

void NormalGrubbinBoss::StartFight() {
    if (fightStarted) return;
    fightStarted = true;
    movement = ObjectMovement::sliding;
    player = engine::HandleOf(engine().FindWithTag("Player"));
    if (engine().random().value() < 0.5f) {
        // A boss authored standing still must still fight: a speed of 0 would end the fight at once.
        if (velocity.x == 0.0f) velocity.x = kDriftSpeed;
        ScheduleJump();
    } else {
        // No jump is scheduled on this path; the chain of jumps starts when the dash ends.
        DashWalkBack();
    }
}

void NormalGrubbinBoss::DashWalkBack() {
    dashAttackMode = true;
    dashAttackState = DashAttackState::walkBack;
    movingLeft = true;
    velocity.x = kDashBackSpeed;
}

void NormalGrubbinBoss::FixedUpdate() {
    ObjectPhysics::FixedUpdate();
    // Checked after the body's step, and velocity.x is cleared again each time, so a boss whose
    // fight is over gets no lasting horizontal speed.
    if (fightEnded) {
        velocity.x = 0.0f;
        return;
    }
    // The third stomp sets fightEnded itself; this catches a health of 0 or less that came about
    // another way, such as from the scene's field.
    if (health <= 0) {
        fightEnded = true;
        movement = ObjectMovement::still;
        return;
    }
    if (!fightStarted || !player) return;
    if (dashAttackMode)
        DashAttackMovement();
    else
        FollowPlayer();
}

void NormalGrubbinBoss::FollowPlayer() {
    // A wall without bouncing, or a landing that stops it, leaves exactly 0: the fight is over.
    if (velocity.x == 0.0f) {
        fightEnded = true;
        return;
    }
    // The boss goes left only when grounded with the player to its left. With the boss at x = 5
    // and the player at 3 it walks left at 2; in the air, or with the player at 6, it drifts right
    // at 0.5.
    if (player->transform().position().x < transform().position().x && objectState == ObjectState::grounded) {
        movingLeft = true;
        velocity.x = kChaseSpeed;
    } else {
        movingLeft = false;
        velocity.x = kDriftSpeed;
    }
}

void NormalGrubbinBoss::ScheduleJump() {
    Invoke("Jump", engine().random().Range(kJumpDelayMin, kJumpDelayMax));
}

void NormalGrubbinBoss::Jump() {
    if (fightEnded) return;
    // A jump that comes due while the boss heads left is skipped, but the next is still scheduled,
    // so the chain goes on until fightEnded.
    if (!movingLeft) {
        isJumping = true;
        Fall();
        velocity.y = jumpHeight;
        Play(jumpSound, 1.0f);
    }
    ScheduleJump();
}

void NormalGrubbinBoss::Land(GameObject& other) {
    ObjectPhysics::Land(other);
    if (!isJumping) return;
    // From health 1 down a landing has no sound or shake, but isJumping is still cleared.
    if (health >= 2) {
        Play(landSound, 1.0f);
        TriggerCameraShake();
    }
    isJumping = false;
}

void NormalGrubbinBoss::TriggerCameraShake() {
    const engine::Camera* camera = engine::Camera::main(engine());
    CameraFollow* follow = camera ? camera->GetComponent<CameraFollow>() : nullptr;
    if (!follow) {
        engine::Log::Warning("No CameraFollow component found on the main camera.");
        return;
    }
    engine::Log::Info("Triggering Camera Shake");
    follow->ShakeCameraRepeatedly(0.1f, 0.25f, 1.0f, Vector3(0.0f, 1.0f, 0.0f), 2, 0.1f);
}

// --- the dash attack ---

void NormalGrubbinBoss::DashAttackMovement() {
    // With the default positions the boss backs off left until x is below -0.5, jumps, and on the
    // first grounded step dashes right until x is above 0.5. Each state is left only by its own
    // test, so the order is fixed.
    switch (dashAttackState) {
        case DashAttackState::walkBack:
            if (transform().position().x < dashWalkBackPos) DashJump();
            break;
        case DashAttackState::jump:
            if (objectState == ObjectState::grounded) DashForward();
            break;
        case DashAttackState::dash:
            if (transform().position().x > dashForwardPos) {
                if (animator) animator->SetBool("dashing", false);
                dashAttackMode = false;
                SetWalkSpeed(1.0f);
                // Undoes the bouncing that DashForward switched on; without this the chase would
                // go on in bounces.
                movement = ObjectMovement::sliding;
                // A jump already pending stays: each finished dash can add one more chain of jumps.
                ScheduleJump();
            }
            break;
    }
}

void NormalGrubbinBoss::DashJump() {
    if (fightEnded) return;
    SetWalkSpeed(kDashWalkSpeed);
    dashAttackState = DashAttackState::jump;
    isJumping = true;
    Fall();
    velocity = {0.0f, jumpHeight};
    Play(dashJumpSound, kDashJumpPitch);
}

void NormalGrubbinBoss::DashForward() {
    if (fightEnded) return;
    SetWalkSpeed(kDashWalkSpeed);
    dashAttackState = DashAttackState::dash;
    if (animator) animator->SetBool("dashing", true);
    movingLeft = false;
    velocity = kDashVelocity;
    Fall();
    movement = ObjectMovement::bouncing;
}

void NormalGrubbinBoss::OnBounced() {
    ObjectPhysics::OnBounced();
    // Both the template and the marker for its position are needed; if either is unset, the bounce
    // shows no effect.
    if (dashPrefab && dashParticlesPosition)
        engine().Instantiate(*dashPrefab, dashParticlesPosition->position());
}

// --- hits ---

void NormalGrubbinBoss::hitByStomp(GameObject& stomper) {
    Play(stompSound, kStompPitch);
    if (auto* m = stomper.GetComponent<PimboMovement>()) m->Jump(1.0f, true);
    --health;
    if (animator) animator->SetTrigger("hurt");
    if (hitEffectPrefab) {
        const Vector3 p = transform().position();
        // Placed at the stomper's x and half of stompHeight above the boss's position. The switch
        // below has not run yet, so this uses the height from before this stomp: the second stomp
        // still sees 0.1, which puts the effect 0.05 up.
        engine().Instantiate(*hitEffectPrefab,
                             Vector3(stomper.transform().position().x, p.y + stompHeight * 0.5f, p.z));
    } else {
        engine::Log::Warning("Hit effect prefab is not assigned!");
    }
    // Health is already lowered here. From 3, the first stomp gives 2 and a scale of 0.7, the
    // second 1 and 0.5, and the third 0, which crushes the boss. Other values, such as 3 after a
    // start at 4, leave the size alone.
    switch (health) {
        case 2:
            SetYScale(0.7f);
            stompHeight = 0.1f;
            break;
        case 1:
            SetYScale(0.5f);
            stompHeight = 0.07f;
            break;
        case 0:
            // The crushed look is shown at full scale, so the shrink is undone first.
            SetYScale(1.0f);
            dashAttackMode = false;
            height = authoredHeight_;
            movement = ObjectMovement::sliding;
            if (engine::Collider2D* collider = OwnCollider()) collider->SetEnabled(false);
            if (animator) animator->SetBool("isCrushed", true);
            fightEnded = true;
            break;
        default:
            break;
    }
}

// Scales the boss in world terms by detaching it from its parent for the change, then moves it by
// half the height difference so that a centred body keeps its feet in place. With an authored
// height of 1, going from 1 to 0.7 moves it down 0.15, and going from 0.5 back to 1 moves it up
// 0.25.
void NormalGrubbinBoss::SetYScale(float yScale) {
    const float oldHeight = height;
    engine::Transform& t = transform();
    engine::Transform* parent = t.parent();
    t.SetParent(nullptr, true);
    // The depth scale stays as authored: a zero depth would leave the object's transform without an inverse.
    t.SetLocalScale({originalScale.x, originalScale.y * yScale, t.localScale().z});
    t.SetParent(parent, true);
    height = authoredHeight_ * yScale;
    t.SetPosition(t.position() + Vector3(0.0f, (oldHeight - height) * -0.5f, 0.0f));
}

void NormalGrubbinBoss::hitOnSide(GameObject& target) {
    EnemyAI::hitOnSide(target);
    const auto* m = target.GetComponent<PimboMovement>();
    // The player's dead flag is read after the base class has handled the hit, so a death caused
    // by this very touch counts. With the default health of 3, one stomp is enough to rule the
    // scene out.
    if (health >= 3 && m && m->dead && movingLeft) StartCoroutine(HandlePlayerDeath());
}

engine::Routine NormalGrubbinBoss::HandlePlayerDeath() {
    // Stops the boss before the wait, so it stands still for the half second until the double
    // appears and its own sprite is hidden.
    movement = ObjectMovement::still;
    co_await engine::Wait::Seconds(kGloatDelay);
    if (GameObject* smirk = smirkGrubbin.get()) smirk->SetActive(true);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
}

// --- helpers ---

void NormalGrubbinBoss::Play(const std::shared_ptr<const engine::AudioClip>& clip, float pitch) {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    // The pitch belongs to the source and stays set, so each sound sets its own; otherwise a
    // stomp's 1.25 would carry over to the next jump.
    source->pitch = pitch;
    if (clip) source->PlayOneShot(clip);
}

void NormalGrubbinBoss::SetWalkSpeed(float speed) {
    if (animator) animator->SetFloat("walkSpeed", speed);
}

}  // namespace game
