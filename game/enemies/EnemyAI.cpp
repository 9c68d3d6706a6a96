/*
 * Sorts what enters the enemy's trigger and carries out the default reactions. OnTriggerEnter2D
 * splits players from the rest, and hitByPlayer then checks star power, feet height and the
 * player's current move, in that order, before calling one virtual reaction. The visibility hooks
 * wake the enemy through appeared and the enabled switch. KnockAway and OnDestroy both end in
 * releaseItem, which empties heldItem so that the item comes out once.
 */
#include "game/enemies/EnemyAI.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/player/PowerStates.hpp"

namespace game {

using engine::GameObject;

namespace {

// Shares of half the collider's height, measured down from the body's position to the feet; a
// small player's feet are taken to be nearer the middle.
constexpr float kSmallFeetFactor = 0.4f;
constexpr float kBigFeetFactor = 0.7f;
constexpr int kStarPowerPoints = 100;

// The root object's name of a template, for the log.
std::string TemplateName(const engine::Template& tmpl) {
    // The const reference keeps the temporary returned by value() alive. Without a list, or
    // without a text name on its first entry, the template's path is used instead.
    const auto& objects = tmpl.data().value("objects", nlohmann::json::array());
    if (!objects.empty() && objects.front().contains("name") && objects.front()["name"].is_string())
        return objects.front()["name"].get<std::string>();
    return tmpl.path();
}

}  // namespace

void EnemyAI::Reflect(engine::TypeBuilder<EnemyAI>& t) {
    t.Field("canBeFireballed", &EnemyAI::canBeFireballed)
        .Field("stompHeight", &EnemyAI::stompHeight)
        .Field("heldItem", &EnemyAI::heldItem)
        .Field("itemSpawnOffset", &EnemyAI::itemSpawnOffset)
        .Field("customDeath", &EnemyAI::customDeath)
        .Field("onPlayerDamaged", &EnemyAI::onPlayerDamaged)
        .Field("spinJumpEffect", &EnemyAI::spinJumpEffect);
    t.Method("releaseItem", &EnemyAI::releaseItem).Method("OnCapeAttack", &EnemyAI::OnCapeAttack);
}

// --- dormancy ---

void EnemyAI::Start() {
    ObjectPhysics::Start();
    // An enemy woken before its first frame (created switched off, then seen) stays awake.
    if (!appeared) SetEnabled(false);
}

void EnemyAI::OnBecameVisible() {
    isVisible = true;
    // Later sightings only refresh isVisible, so an enemy switched off for another reason after
    // waking is not switched on again by coming into view.
    if (appeared) return;
    appeared = true;
    SetEnabled(true);
}

void EnemyAI::OnBecameInvisible() {
    isVisible = false;
    if (objectState == ObjectState::knockedAway) engine().Destroy(gameObject());
}

void EnemyAI::OnDestroy() {
    if (heldItem) releaseItem();
}

// --- contacts ---

void EnemyAI::OnTriggerEnter2D(engine::Collider2D& other) {
    // The enabled test leaves a sleeping enemy untouched by contacts before its first sighting.
    if (!enabled() || objectState == ObjectState::knockedAway || objectState == ObjectState::onLava) return;
    GameObject& touching = other.gameObject();
    if (touching.CompareTag("Player"))
        hitByPlayer(touching);
    else
        touchNonPlayer(touching);
}

float EnemyAI::PlayerFeetY(float bodyY, float colliderHeight, bool small) {
    // With the body at y 1 and a collider 2 high, a big player's feet are at 1 - 0.7 = 0.3 and a
    // small player's at 1 - 0.4 = 0.6.
    return bodyY - colliderHeight * 0.5f * (small ? kSmallFeetFactor : kBigFeetFactor);
}

void EnemyAI::hitByPlayer(GameObject& player) {
    auto* m = player.GetComponent<PimboMovement>();
    auto* body = player.GetComponent<engine::Rigidbody2D>();
    auto* collider = player.GetComponent<engine::Collider2D>();
    if (!m || !body || !collider) {
        engine::Log::Error("Player object " + player.name() + " touching " + gameObject().name() +
                           " needs PimboMovement, Rigidbody2D and a collider; contact ignored");
        return;
    }
    // Star power is checked first, so the side the player comes from does not matter.
    if (m->starPower) {
        hitByStarPower(player);
        return;
    }
    const float feet =
        PlayerFeetY(body->position().y, collider->bounds().height, PowerStates::IsSmall(m->powerupState));
    // For an enemy at y 0 with stompHeight 0.2, feet at 0.3 count as coming from above and feet at
    // 0.1 as a side hit.
    if (feet > transform().position().y + stompHeight) {
        // If both flags are set, the spin jump wins over the ground pound.
        if (m->spinning)
            hitBySpinJump(*m);
        else if (m->groundPounding)
            hitByGroundPound(*m);
        else
            hitByStomp(player);
        return;
    }
    hitOnSide(player);
}

// --- default reactions ---

void EnemyAI::hitByStarPower(GameObject& player) {
    // True means to the left: a player at x 5 sends an enemy at x 3 left, away from the player.
    KnockAway(player.transform().position().x > transform().position().x, true);
    if (GameManager* manager = GameManager::Instance()) manager->AddScorePoints(kStarPowerPoints);
}

void EnemyAI::hitByStomp(GameObject& player) {
    hitOnSide(player);
}

void EnemyAI::hitBySpinJump(PimboMovement& player) {
    switch (spinJumpEffect) {
        case SpinJumpEffect::bounceOff:
            player.SpinJumpBounce(gameObject());
            break;
        case SpinJumpEffect::poof:
            player.SpinJumpPoof(gameObject());
            break;
        case SpinJumpEffect::stomp:
            // Goes through the virtual call, so an enemy kind's own stomp reaction applies to spin
            // jumps too.
            hitByStomp(player.gameObject());
            break;
    }
}

void EnemyAI::hitByGroundPound(PimboMovement& player) {
    hitOnSide(player.gameObject());
}

void EnemyAI::hitOnSide(GameObject& player) {
    auto* m = player.GetComponent<PimboMovement>();
    if (!m) return;
    const bool small = PowerStates::IsSmall(m->powerupState);
    // The custom death replaces the damage; on this path onPlayerDamaged is not raised.
    if (small && customDeath) {
        m->TransformIntoObject(customDeath);
        engine::Log::Info("Is player small? True | Custom Death: " + TemplateName(*customDeath));
        return;
    }
    m->damagePimbo(false);
    onPlayerDamaged.Invoke(&player);
}

void EnemyAI::touchNonPlayer(GameObject& /*other*/) {}

void EnemyAI::OnCapeAttack(bool hitFromLeft) {
    // Turns the enemy only if it was heading towards the player: a player facing right turns one
    // moving left, while one already moving right keeps its way.
    if (hitFromLeft == movingLeft) Flip();
}

// --- knock-away and the held item ---

void EnemyAI::KnockAway(bool direction, bool sound, std::optional<KnockAwayType> overrideType,
                        std::optional<engine::Vector2> overrideVelocity) {
    ObjectPhysics::KnockAway(direction, sound, overrideType, overrideVelocity);
    releaseItem();
}

void EnemyAI::releaseItem() {
    if (!gameObject().isSceneLoaded() || !heldItem) return;
    // The member is emptied before the item is created, so the OnDestroy that follows a knock-away
    // finds nothing left to release. The local pointer keeps the template alive meanwhile.
    const std::shared_ptr<const engine::Template> item = std::move(heldItem);
    heldItem.reset();
    engine().Instantiate(*item, transform().position() + itemSpawnOffset);
}

}  // namespace game
