/*
 * Turns a player's touch into an item's effect and then takes the item off the screen.
 * OnTriggerEnter2D passes player-tagged contacts to HandlePowerUp, which either ends in Handle1Up
 * for a life item or applies star power and a new form, in that order, as the fields ask. A taken
 * item loses its collider and sprite, then is destroyed after a delay or, if Temporal, shown again
 * by ReactivateAfterDelay. The component stays disabled from Start until the object becomes
 * visible.
 */
#include "game/level/PowerUp.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MusicOverride.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

namespace {

constexpr int kItemPoints = 1000;
constexpr float kRemoveDelay = 2.0f;
constexpr float kSignLifetime = 1.0f;

void AddPoints(int points) {
    if (GameManager* manager = GameManager::Instance()) manager->AddScorePoints(points);
}

}  // namespace

void PowerUp::Reflect(engine::TypeBuilder<PowerUp>& t) {
    t.Field("newPimboState", &PowerUp::newPimboState)
        .Field("starTime", &PowerUp::starTime)
        .Field("starMusicOverride", &PowerUp::starMusicOverride)
        .Field("powerUpType", &PowerUp::powerUpType)
        .Field("temporalInactiveTime", &PowerUp::temporalInactiveTime)
        .Field("is1Up", &PowerUp::is1Up)
        .Field("oneUpSign", &PowerUp::oneUpSign)
        .Field("upSpeed", &PowerUp::upSpeed)
        .Field("extraLife", &PowerUp::extraLife);
    t.Method("Handle1Up", &PowerUp::Handle1Up);
}

void PowerUp::Start() {
    ObjectPhysics::Start();
    SetEnabled(false);
}

void PowerUp::OnBecameVisible() {
    SetEnabled(true);
}

void PowerUp::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) HandlePowerUp(other);
}

void PowerUp::HandlePowerUp(engine::Collider2D& other) {
    // A life item skips everything below, so starTime, newPimboState and powerUpType have no
    // effect on it.
    if (is1Up) {
        Handle1Up();
        return;
    }
    if (starTime > 0.0f) {
        // A player-tagged sensor without the player component cannot take the star; the item stays.
        if (!other.gameObject().GetComponent<PimboMovement>()) {
            engine::Log::Warning("Star item '" + gameObject().name() + "' touched by '" +
                                 other.gameObject().name() + "', which has no PimboMovement; not taken");
            return;
        }
        HandleStarPower(other);
    }
    // Star and form are not exclusive: an item with both set runs both handlers and scores 1000
    // twice, 2000 in all.
    if (newPimboState) HandleStateTransition(other);
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->Play();
    // Hiding the item instead of destroying it at once keeps the audio source alive to play its
    // sound, and the disabled collider keeps a second touch from taking the item again.
    SetLooksAndContact(false);
    if (powerUpType == PowerUpType::Temporal) {
        StartCoroutine(ReactivateAfterDelay(), "ReactivateAfterDelay");
    } else {
        engine().Destroy(gameObject(), kRemoveDelay);
    }
}

void PowerUp::Handle1Up() {
    SetLooksAndContact(false);
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(extraLife);
    if (GameManager* manager = GameManager::Instance()) manager->AddLives();
    // Scheduled before the sign is made, so the early returns below cannot leave the hidden item
    // in the scene.
    engine().Destroy(gameObject(), kRemoveDelay);
    if (!oneUpSign) return;
    engine::GameObject* sign = engine().Instantiate(*oneUpSign, transform().position());
    if (!sign) return;
    if (engine::Rigidbody2D* body = sign->GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0.0f, upSpeed});
    } else {
        engine::Log::Error("1-up sign '" + sign->name() + "' has no Rigidbody2D; it does not rise");
    }
    engine().Destroy(*sign, kSignLifetime);
}

void PowerUp::HandleStarPower(engine::Collider2D& other) {
    AddPoints(kItemPoints);
    if (PimboMovement* player = other.gameObject().GetComponent<PimboMovement>())
        player->startStarPower(starTime);
    if (!starMusicOverride) return;
    engine::GameObject* music = engine().Instantiate(*starMusicOverride, nullptr);
    if (!music) return;
    if (MusicOverride* override = music->GetComponent<MusicOverride>())
        override->stopPlayingAfterTime(starTime);
}

void PowerUp::HandleStateTransition(engine::Collider2D& other) {
    // Points come before the form check, so a player who is refused the form still scores.
    AddPoints(kItemPoints);
    PimboMovement* player = other.gameObject().GetComponent<PimboMovement>();
    if (!player || !canGetPowerup(player->powerupState, player->currentPowerupType)) return;
    player->ChangePowerup(newPimboState);
}

bool PowerUp::canGetPowerup(PowerupState currentState, const std::string& currentVariant) const {
    if (!newPimboState) return false;
    // Peek hands over a form owned by this pointer; it is only read for its state and variant and
    // is freed on return.
    const std::unique_ptr<PimboMovement> form = newPimboState->Peek<PimboMovement>(engine());
    if (!form) {
        engine::Log::Error("PowerUp '" + gameObject().name() + "': form '" + newPimboState->path() +
                           "' has no PimboMovement");
        return false;
    }
    const PowerupState offered = form->powerupState;
    // State and variant must both match for a refusal here; the same state with another variant
    // goes on to the tests below.
    if (currentState == offered && currentVariant == form->currentPowerupType) return false;
    if (offered == PowerupState::tiny || PowerStates::IsSmall(currentState)) return true;
    // Reached only by a player who is not small, with an offer other than tiny. A power player is
    // refused an offer that is not power, while a power offer of another variant passes.
    return offered == PowerupState::power || currentState != PowerupState::power;
}

engine::Routine PowerUp::ReactivateAfterDelay() {
    co_await engine::Wait::Seconds(temporalInactiveTime);
    SetLooksAndContact(true);
    SetEnabled(true);
}

void PowerUp::SetLooksAndContact(bool on) const {
    if (engine::Collider2D* collider = OwnCollider()) collider->SetEnabled(on);
    if (engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(on);
}

}  // namespace game
