/*
 * Lets the player launch a coin while both stand in the same area. The trigger handlers keep track
 * of who is inside and derive canKick from it, which CanUseObject reports, and UseObject then
 * performs the kick. KickCoin itself does not test canKick, so a call by name kicks the coin
 * wherever it is. currentPlayer serves only to place the effect.
 */
#include "game/level/KickCoinArea.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/level/Pushable.hpp"
#include "game/physics/ObjectPhysics.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void KickCoinArea::Reflect(engine::TypeBuilder<KickCoinArea>& t) {
    t.Field("coin", &KickCoinArea::coin)
        .Field("kickVelocity", &KickCoinArea::kickVelocity)
        .Field("kickEffect", &KickCoinArea::kickEffect);
    t.Method("KickCoin", &KickCoinArea::KickCoin);
}

void KickCoinArea::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (!coin) engine::Log::Error(ToString() + ": coin is not set; nothing can be kicked");
}

void KickCoinArea::UseObject() {
    KickCoin();
}

void KickCoinArea::OnTriggerEnter2D(engine::Collider2D& other) {
    // The base handler runs first, because playerInArea, tested below, is inherited and not set in
    // this class.
    UseableObject::OnTriggerEnter2D(other);
    engine::GameObject& go = other.gameObject();
    // An unset coin never matches, so coinInArea stays false and canKick with it.
    if (&go == coin.get()) coinInArea = true;
    if (go.GetComponent<PimboMovement>()) currentPlayer = engine::HandleOf(&go);
    if (coinInArea && playerInArea) {
        canKick = true;
        ShowPrompt(true);
    }
}

void KickCoinArea::OnTriggerExit2D(engine::Collider2D& other) {
    UseableObject::OnTriggerExit2D(other);
    engine::GameObject& go = other.gameObject();
    if (&go == coin.get()) coinInArea = false;
    if (&go == currentPlayer.get()) currentPlayer.reset();
    // Either one leaving ends the chance to kick. If the player steps out and returns while the
    // coin stays, coinInArea is still true and the entry handler allows the kick again.
    if (!(coinInArea && playerInArea)) {
        canKick = false;
        ShowPrompt(false);
    }
}

void KickCoinArea::KickCoin() {
    engine::GameObject* target = coin.get();
    ObjectPhysics* body = target ? target->GetComponent<ObjectPhysics>() : nullptr;
    if (!body) {
        engine::Log::Error(ToString() + ": the coin has no ObjectPhysics; no kick");
        return;
    }
    // Pushing is ended before the kick, so the coin is not pushed and launched at once.
    if (auto* pushable = target->GetComponentInChildren<Pushable>()) pushable->StopPushing();
    body->Fall();
    body->movingLeft = false;
    // Set after Fall, so whatever that call does to the velocity is overwritten. With movingLeft
    // false, the default (5, 2) sends the coin right and up.
    body->velocity = kickVelocity;
    if (engine::AudioSource* source = audioSource.get()) source->Play();
    SpawnKickEffect();
}

void KickCoinArea::SpawnKickEffect() const {
    if (!kickEffect) return;
    engine::GameObject* player = currentPlayer.get();
    engine::GameObject* target = coin.get();
    const auto* playerCollider = player ? player->GetComponent<engine::Collider2D>() : nullptr;
    const auto* coinCollider = target ? target->GetComponent<engine::Collider2D>() : nullptr;
    if (!playerCollider || !coinCollider) return;
    // The effect appears on the coin at the point nearest the middle of the player's collider,
    // which is the side that was kicked. If either collider is missing, the kick goes ahead
    // without it.
    const engine::Vector2 at = coinCollider->ClosestPoint(playerCollider->bounds().center());
    engine().Instantiate(*kickEffect, {at.x, at.y, 0.0f});
}

}  // namespace game
