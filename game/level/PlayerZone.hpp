#pragma once

#include <memory>

#include "engine/core/Handle.hpp"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class SpriteLibraryAsset;
}  // namespace engine

namespace game {

class PimboMovement;

// The player component behind a collider tagged "Player", or nullptr.
PimboMovement* PlayerBehind(const engine::Collider2D& other);

// Player 0's object, kept in `cache` and asked of the level manager again once it is gone; nullptr when
// there is none.
engine::GameObject* FirstPlayerObject(engine::Handle<engine::GameObject>& cache);

// Dresses the player's object in another sprite set and, unless `soundPlayed`, plays the clip once on its
// audio source, setting `soundPlayed`. Nothing happens without a set (a scene error the zone reports) or
// without the object's sprite library.
void DressInSpriteSet(engine::GameObject& player,
                      const std::shared_ptr<const engine::SpriteLibraryAsset>& set,
                      const std::shared_ptr<const engine::AudioClip>& clip, bool& soundPlayed);

}  // namespace game
