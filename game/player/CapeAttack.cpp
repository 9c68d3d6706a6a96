/*
 * Runs the cape from button press to put-away through two timed routines and a physics-step
 * handler. A press raises isCapeActive on the player and starts both routines: one casts the
 * swing's ray after its delay, the other ends the cape and unlocks the next press. Meanwhile the
 * physics step reads the same flag to glide, stand still or cancel early.
 */
#include "game/player/CapeAttack.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void CapeAttack::Reflect(engine::TypeBuilder<CapeAttack>& t) {
    t.Field("pimboPrepareAttackSound", &CapeAttack::pimboPrepareAttackSound)
        .Field("canCape", &CapeAttack::canCape)
        .Field("capeCooldown", &CapeAttack::capeCooldown)
        .Field("capeAttackDelay", &CapeAttack::capeAttackDelay)
        .Field("swingOffset", &CapeAttack::swingOffset);
}

void CapeAttack::onExtraActionPressed() {
    PimboMovement* player = Player();
    if (!player || !canCape) return;
    if (player->groundPounding || player->spinning || player->wallSliding) return;
    player->isCapeActive = true;
    if (engine::Animator* anim = player->animator()) anim->SetBool("cape", true);
    const float input = player->moveInput.x;
    // In the air the player first turns toward the held direction: input -1 while facing right
    // gives false != true, so it flips. Zero input keeps the facing.
    if (!player->onGround && input != 0.0f && (input > 0.0f) != player->facingRight) player->Flip();
    if (engine::AudioSource* audio = player->audioSource(); audio && pimboPrepareAttackSound)
        audio->PlayOneShot(pimboPrepareAttackSound);
    isBlockingJump = true;
    // Cleared before the routines start, so a second press cannot start an overlapping pair.
    canCape = false;
    StartCoroutine(Swing());
    StartCoroutine(Cooldown());
}

engine::Routine CapeAttack::Swing() {
    co_await engine::Wait::Seconds(capeAttackDelay);
    PimboMovement* player = Player();
    if (!player) co_return;
    // Read after the delay, so a turn made while waiting decides the swing's side.
    const bool right = player->facingRight;
    const engine::Vector2 origin = transform().position().xy() + swingOffset;
    const engine::Vector2 dir = right ? engine::Vector2::right() : engine::Vector2::left();
    const auto mask = engine().layers().GetMask({"Enemy"});
    const auto hits = engine().Module<engine::PhysicsWorld>().RaycastAll(origin, dir, swingLength, mask);
    for (const engine::RaycastHit2D& hit : hits) {
        if (!hit.collider) continue;
        if (auto* enemy = hit.collider->gameObject().GetComponent<EnemyAI>()) enemy->OnCapeAttack(right);
    }
}

engine::Routine CapeAttack::Cooldown() {
    co_await engine::Wait::Seconds(capeCooldown);
    if (PimboMovement* player = Player()) {
        player->isCapeActive = false;
        if (engine::Animator* anim = player->animator()) anim->SetBool("cape", false);
    }
    canCape = true;
    isBlockingJump = false;
}

// Clears the flag, animation and jump block but leaves both routines running and canCape to
// Cooldown, so landing early does not shorten the wait.
void CapeAttack::Cancel(PimboMovement& player) {
    player.isCapeActive = false;
    if (engine::Animator* anim = player.animator()) anim->SetBool("cape", false);
    isBlockingJump = false;
}

void CapeAttack::FixedUpdate() {
    PimboMovement* player = Player();
    if (!player) return;
    if (!player->isCapeActive) {
        // Updated only while the cape is away, so during the cape it keeps the ground state from
        // before it came out.
        player->wasGrounded = player->onGround;
        return;
    }
    engine::Rigidbody2D* rb = player->body();
    if (!rb) return;
    if (player->groundPounding || player->spinning || player->wallSliding) {
        Cancel(*player);
        // Undoes the reduced gravity scale the glide may have set.
        rb->SetGravityScale(player->fallgravity);
    } else if (player->onGround) {
        // Taken out in the air and now landed: put away. Taken out on the ground: stand while swinging.
        if (!player->wasGrounded)
            Cancel(*player);
        else
            rb->SetVelocityX(0.0f);
    } else {
        rb->SetGravityScale(glideGravityFactor * player->fallgravity);
        // Drops sideways speed and limits the fall: -5 becomes -1, while a rise of 3 stays 3.
        rb->SetVelocity({0.0f, std::max(rb->velocity().y, glideFallSpeed)});
    }
}

}  // namespace game
