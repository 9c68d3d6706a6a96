#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioClip;
class SpriteLibraryAsset;
}  // namespace engine

namespace game {

// Dresses the player in another sprite set while it is inside, with a sound the first time only, and gives
// the form's own set back when it leaves.
class SpriteSwapArea : public engine::Component {
  public:
    std::shared_ptr<const engine::SpriteLibraryAsset> newSpriteLibrary;
    std::shared_ptr<const engine::AudioClip> newAudioClip;
    bool allowChangeOnEnter = true;
    bool allowResetOnExit = true;
    bool soundPlayed = false;

    static void Reflect(engine::TypeBuilder<SpriteSwapArea>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Bound in the scene too; each does nothing without the object, its sprite library or its player
    // component.
    void ChangeSpriteLibrary(engine::GameObject* player);
    void ResetSpriteLibrary(engine::GameObject* player);
};

}  // namespace game
