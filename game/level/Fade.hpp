#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Tilemap;
}

namespace game {

// Fades its own tilemap out while the player is inside, revealing what lies behind it, and back in when it
// leaves (unless it stays revealed). A duration of 0 sets the start alpha and ends there.
class Fade : public engine::Component {
  public:
    float fadeDuration = 0.0f;
    bool isFadedOut = false;
    engine::Handle<engine::Tilemap> tilemap;
    std::string playerTag = "Player";
    bool stayRevealed = false;

    static void Reflect(engine::TypeBuilder<Fade>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void FadeIn();
    void FadeOut();

  private:
    float Alpha() const;
    void SetAlpha(float alpha);
    engine::Routine FadeRoutine(float from, float to);
};

}  // namespace game
