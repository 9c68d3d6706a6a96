/*
 * Keeps the fade's two settings beside the countdown, the saved colour and the flag that its
 * routine depends on.
 */
#pragma once

#include "engine/core/Color.hpp"
#include "engine/core/Routine.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Fades its sprite out after a delay; the object stays.
class ObjectFade : public engine::Component {
  public:
    float fadeDuration = 2.0f;
    float delayBeforeFade = 5.0f;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Color originalColor;
    // Seconds left before the fade; Start overwrites this default with delayBeforeFade.
    float fadeTimer = 5.0f;
    // Stays true after the fade has ended.
    bool fading = false;

    static void Reflect(engine::TypeBuilder<ObjectFade>& t);
    void Start() override;
    void Update() override;

  private:
    engine::Routine Fade();
};

}  // namespace game
