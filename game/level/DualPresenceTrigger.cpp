/*
 * Tracks with one flag per tag whether a player and an enemy are in the zone, and changes the
 * player's look when that combination changes. The enter callback dresses the player once both
 * flags are set; the exit callback undoes it as soon as one is clear. Both look the player up by
 * tag, because the collider that tips the balance may be the enemy's.
 */
#include "game/level/DualPresenceTrigger.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteLibraryAsset.hpp"
#include "game/level/PlayerZone.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void DualPresenceTrigger::Reflect(engine::TypeBuilder<DualPresenceTrigger>& t) {
    t.Field("newSpriteLibrary", &DualPresenceTrigger::newSpriteLibrary)
        .Field("newAudioClip", &DualPresenceTrigger::newAudioClip);
}

void DualPresenceTrigger::Start() {
    boxCollider = engine::HandleOf(GetComponent<engine::BoxCollider2D>());
    if (!boxCollider)
        engine::Log::Error(ToString() + ": no BoxCollider2D (boxCollider); the zone cannot close");
    if (!newSpriteLibrary)
        engine::Log::Error(ToString() + ": no newSpriteLibrary; the player keeps its own look");
}

void DualPresenceTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Player"))
        playerInside = true;
    else if (object.CompareTag("Enemy"))
        enemyInside = true;
    // Tested after every entry, so another collider arriving while both are inside runs Swap
    // again; soundPlayed is handed along with the clip for that case.
    if (playerInside && enemyInside) Swap();
}

void DualPresenceTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    const engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Player"))
        playerInside = false;
    else if (object.CompareTag("Enemy"))
        enemyInside = false;
    if (!(playerInside && enemyInside)) Reset();
}

void DualPresenceTrigger::Swap() {
    if (engine::GameObject* player = engine().FindWithTag("Player"))
        DressInSpriteSet(*player, newSpriteLibrary, newAudioClip, soundPlayed);
}

void DualPresenceTrigger::Reset() {
    if (engine::GameObject* player = engine().FindWithTag("Player"))
        if (auto* movement = player->GetComponent<PimboMovement>()) movement->resetSpriteLibrary();
    // Cleared together with the look, so the flag does not outlast the swap it belongs to.
    soundPlayed = false;
    if (engine::BoxCollider2D* box = boxCollider.get()) box->SetEnabled(false);
}

}  // namespace game
