#pragma once

#include <vector>

#include "engine/core/Routine.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A water bubble: rises, fades after a while, and bursts as soon as it is out of the water.
class BubbleBehavior : public engine::Component {
  public:
    float riseSpeed = 0.25f;
    float bubbleDuration = 1.5f;
    float fadeDuration = 0.5f;
    bool firstFrame = true;
    bool inWater = false;
    float startTime = 0.0f;
    bool fading = false;
    std::vector<engine::Handle<engine::SpriteRenderer>> childSpriteRenderers;

    static void Reflect(engine::TypeBuilder<BubbleBehavior>& t);
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void DestroyBubble();

  private:
    engine::Routine Fade();
    bool IsWater(const engine::Collider2D& other) const;
};

}  // namespace game
