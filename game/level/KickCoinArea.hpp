#pragma once

#include <memory>

#include "engine/core/Template.hpp"
#include "engine/core/Vector2.hpp"
#include "game/level/UseableObject.hpp"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// An area from which the player kicks a large pushable coin with the use button, while both are inside.
// A kick always sends the coin to the right.
class KickCoinArea : public UseableObject {
  public:
    engine::Handle<engine::GameObject> coin;
    engine::Vector2 kickVelocity{5.0f, 2.0f};
    std::shared_ptr<const engine::Template> kickEffect;
    engine::Handle<engine::GameObject> currentPlayer;
    engine::Handle<engine::AudioSource> audioSource;
    bool canKick = false;
    bool coinInArea = false;

    static void Reflect(engine::TypeBuilder<KickCoinArea>& t);

    void Start() override;
    bool CanUseObject() override { return canKick; }
    void UseObject() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void KickCoin();

  private:
    void SpawnKickEffect() const;
};

}  // namespace game
