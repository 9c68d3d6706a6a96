/*
 * Runs the enemy as a three-state machine: ToWalking, ToInShell and ToMovingShell each set the
 * speed, the look and the body's collision and ledge flags together. Awake enters the scene's
 * state. Stomps and side hits first pass TakeHit, whose cooldown keeps one touch from counting
 * several times, and then shell the enemy, kick the shell or hurt the player. A moving shell
 * reaches other enemies through touchNonPlayer and OnCollisionEnter2D, which share KnockAwayEnemy.
 */
#include "game/enemies/TortlinController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/StompRules.hpp"
#include "game/level/QuestionBlock.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

namespace {

constexpr float kShellFloorSpacing = 0.5f;
constexpr float kShellWallSpacing = 0.65f;

}  // namespace

void TortlinController::Reflect(engine::TypeBuilder<TortlinController>& t) {
    t.Field("state", &TortlinController::state)
        .Field("walkingSpeed", &TortlinController::walkingSpeed)
        .Field("movingShellSpeed", &TortlinController::movingShellSpeed)
        .Field("hitCooldown", &TortlinController::hitCooldown);
    t.Method("StopShell", &TortlinController::StopShell)
        .Method("ToWalking", &TortlinController::ToWalking)
        .Method("ToInShell", &TortlinController::ToInShell);
}

void TortlinController::Awake() {
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    // Saved before any state is entered: both shell states clear DontFallOffLedges, and ToWalking
    // restores it from this copy.
    dontFallOffLedgesInternal = DontFallOffLedges;
    switch (state) {
        case EnemyState::walking:
            ToWalking();
            break;
        case EnemyState::inShell:
            ToInShell();
            break;
        case EnemyState::movingShell:
            ToMovingShell(movingLeft);
            break;
    }
}

void TortlinController::Start() {
    EnemyAI::Start();
    if (!animator) engine::Log::Error(ToString() + ": no Animator; the shell look is skipped");
    if (!audioSource) engine::Log::Error(ToString() + ": no AudioSource; its sounds are skipped");
}

void TortlinController::Update() {
    ObjectPhysics::Update();
    // The timer may end a little below zero, which TakeHit treats as ready.
    if (hitCooldownTimer > 0.0f) hitCooldownTimer -= engine().time().deltaTime();
}

// --- state entries ---

void TortlinController::SetInShellLook(bool inShell) {
    if (engine::Animator* anim = animator.get()) anim->SetBool("inShell", inShell);
}

void TortlinController::ToWalking() {
    state = EnemyState::walking;
    SetInShellLook(false);
    checkObjectCollision = true;
    velocity.x = walkingSpeed;
    if (dontFallOffLedgesInternal) DontFallOffLedges = true;
}

void TortlinController::ToInShell() {
    state = EnemyState::inShell;
    SetInShellLook(true);
    velocity.x = 0.0f;
    checkObjectCollision = true;
    DontFallOffLedges = false;
    floorRaycastSpacing = kShellFloorSpacing;
    wallRaycastSpacing = kShellWallSpacing;
}

// The speed is the same for both directions; movingLeft alone carries which way the shell goes.
void TortlinController::ToMovingShell(bool direction) {
    state = EnemyState::movingShell;
    movingLeft = direction;
    SetInShellLook(true);
    // The shell runs through other bodies instead of turning at them.
    checkObjectCollision = false;
    DontFallOffLedges = false;
    velocity.x = movingShellSpeed;
    floorRaycastSpacing = kShellFloorSpacing;
    wallRaycastSpacing = kShellWallSpacing;
}

// --- the player ---

bool TortlinController::TakeHit() {
    // A refused hit does not restart the timer, so with a cooldown of 0.5 a player in constant
    // contact is counted about twice a second.
    if (hitCooldownTimer > 0.0f) return false;
    hitCooldownTimer = hitCooldown;
    return true;
}

// Puts the shell into movingShell: a player at x 5 and a shell at x 3 pass true, so it slides
// left. Equal positions pass false and send it right.
void TortlinController::Kick(const engine::GameObject& player) {
    if (engine::AudioSource* audio = audioSource.get(); audio && knockAwaySound)
        audio->PlayOneShot(knockAwaySound);
    // Away from the player: a player on the right sends it left.
    ToMovingShell(player.transform().position().x > transform().position().x);
}

// Outside the resting shell a stomp bounces the player and ends in ToInShell, so stomping a moving
// shell stops it. A resting shell is kicked instead, without a bounce.
void TortlinController::hitByStomp(engine::GameObject& player) {
    if (!TakeHit()) return;
    if (state == EnemyState::inShell) {
        Kick(player);
        return;
    }
    StompRules::Bounce(player);
    if (engine::AudioSource* audio = audioSource.get()) audio->Play();
    ToInShell();
}

// A resting shell does no harm from the side and is kicked; a walking enemy or a moving shell
// damages the player.
void TortlinController::hitOnSide(engine::GameObject& player) {
    if (!TakeHit()) return;
    if (state == EnemyState::inShell) {
        Kick(player);
        return;
    }
    // The enemy base's damage event is not raised for a shell.
    if (auto* m = player.GetComponent<PimboMovement>()) m->damagePimbo(false);
}

// Does not ask TakeHit, so a running cooldown does not hold it back, and it acts the same in all
// three states.
void TortlinController::hitByGroundPound(PimboMovement& /*player*/) {
    KnockAway(false, true);
}

// --- other enemies and blocks ---

void TortlinController::KnockAwayEnemy(engine::GameObject& other) {
    if (state != EnemyState::movingShell || !other.CompareTag("Enemy")) return;
    auto* enemy = other.GetComponent<EnemyAI>();
    // "Enemy"-tagged objects without an enemy behaviour are left alone.
    if (!enemy || enemy->objectState == ObjectState::knockedAway) return;
    enemy->KnockAway(movingLeft, true);
    // The knockedAway test above keeps an enemy already flung from paying again when a second
    // contact reports it.
    if (GameManager* manager = GameManager::Instance()) manager->AddScorePoints(kShellHitPoints);
}

void TortlinController::touchNonPlayer(engine::GameObject& other) {
    KnockAwayEnemy(other);
}

// A shell that has itself been knocked away takes no others with it through this path.
void TortlinController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (objectState == ObjectState::knockedAway || !collision.gameObject) return;
    KnockAwayEnemy(*collision.gameObject);
}

void TortlinController::onTouchWall(engine::GameObject& other) {
    EnemyAI::onTouchWall(other);
    if (state != EnemyState::movingShell) return;
    if (auto* block = other.GetComponent<QuestionBlock>()) block->Activate();
}

}  // namespace game
