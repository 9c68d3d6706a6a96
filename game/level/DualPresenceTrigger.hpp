#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioClip;
class BoxCollider2D;
class SpriteLibraryAsset;
}  // namespace engine

namespace game {

// Dresses the player in another sprite set while the player and an enemy are both inside. The first exit
// that leaves it without both gives the set back and switches the zone off for good, even when the
// player only passed through alone.
class DualPresenceTrigger : public engine::Component {
  public:
    std::shared_ptr<const engine::SpriteLibraryAsset> newSpriteLibrary;
    std::shared_ptr<const engine::AudioClip> newAudioClip;
    bool playerInside = false;
    bool enemyInside = false;
    bool soundPlayed = false;
    engine::Handle<engine::BoxCollider2D> boxCollider;

    static void Reflect(engine::TypeBuilder<DualPresenceTrigger>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void Swap();
    void Reset();
};

}  // namespace game
