#include "game/level/DualPresenceTrigger.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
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
}

void DualPresenceTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Player"))
        playerInside = true;
    else if (object.CompareTag("Enemy"))
        enemyInside = true;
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
    engine::GameObject* player = engine().FindWithTag("Player");
    if (!player) return;
    if (auto* library = player->GetComponent<engine::SpriteLibrary>())
        library->spriteLibraryAsset = newSpriteLibrary;
    if (soundPlayed || !newAudioClip) return;
    if (auto* source = player->GetComponent<engine::AudioSource>()) {
        source->PlayOneShot(newAudioClip);
        soundPlayed = true;
    }
}

void DualPresenceTrigger::Reset() {
    if (engine::GameObject* player = engine().FindWithTag("Player"))
        if (auto* movement = player->GetComponent<PimboMovement>()) movement->resetSpriteLibrary();
    soundPlayed = false;
    if (engine::BoxCollider2D* box = boxCollider.get()) box->SetEnabled(false);
}

}  // namespace game
