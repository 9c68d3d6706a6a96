#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class BoxCollider2D;
}

namespace game {

class FallingSpike;
class SpriteSwapArea;

// Keeps its own box collider on only while a let-go falling spike is inside. The spikes are seen by a second
// collider on the object: the switched box alone would go off in the first frame and never see one.
class EnemyStateSpriteSwitcher : public engine::Component {
  public:
    engine::Handle<engine::BoxCollider2D> boxCollider2D;
    // Kept for the scene; the switcher itself does not use it.
    engine::Handle<SpriteSwapArea> spriteSwapArea;
    std::vector<engine::Handle<FallingSpike>> fallingSpikesInTrigger;

    static void Reflect(engine::TypeBuilder<EnemyStateSpriteSwitcher>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void Refresh();
};

}  // namespace game
