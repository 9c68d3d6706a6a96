#include "game/level/PlayerZone.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

PimboMovement* PlayerBehind(const engine::Collider2D& other) {
    const engine::GameObject& object = other.gameObject();
    return object.CompareTag("Player") ? object.GetComponentInParent<PimboMovement>() : nullptr;
}

engine::GameObject* FirstPlayerObject(engine::Handle<engine::GameObject>& cache) {
    if (!cache) {
        const GameManager* manager = GameManager::Instance();
        PimboMovement* first = manager ? manager->GetPlayer(0) : nullptr;
        cache = first ? engine::HandleOf(&first->gameObject()) : engine::Handle<engine::GameObject>();
    }
    return cache.get();
}

void DressInSpriteSet(engine::GameObject& player,
                      const std::shared_ptr<const engine::SpriteLibraryAsset>& set,
                      const std::shared_ptr<const engine::AudioClip>& clip, bool& soundPlayed) {
    auto* library = player.GetComponent<engine::SpriteLibrary>();
    if (!set || !library) return;
    library->spriteLibraryAsset = set;
    if (soundPlayed || !clip) return;
    if (auto* source = player.GetComponent<engine::AudioSource>()) {
        source->PlayOneShot(clip);
        soundPlayed = true;
    }
}

}  // namespace game
