#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Flips its sprite renderer through a list of frames on a repeating timer, from when it is enabled.
class AnimatedSprite : public engine::Component {
  public:
    // At least one.
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    // Seconds per frame.
    float framerate = 1.0f / 6.0f;
    bool loop = true;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    int frame = 0;
    bool isAnimating = true;

    static void Reflect(engine::TypeBuilder<AnimatedSprite>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Back to the first frame, and no more frames.
    void StopAnimation();
    // Holds the frame shown.
    void PauseAnimation();
    void ResumeAnimation();
    // One tick of the timer.
    void Animate();

  private:
    void Show(int index);
};

}  // namespace game
