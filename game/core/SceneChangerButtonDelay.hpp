#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioSource;
}

namespace game {

// The disclaimer screen: advances to the next scene in build order after a delay, on the "Pause" button
// or on a touch; once.
class SceneChangerButtonDelay : public engine::Component {
  public:
    float delayBeforeSceneChange = 10.0f;
    engine::Handle<engine::AudioSource> audioSource;
    bool buttonPressed = false;

    static void Reflect(engine::TypeBuilder<SceneChangerButtonDelay>& t);
    void Start() override;
    void Update() override;

  private:
    engine::Routine AdvanceAfterDelay();
    bool AdvanceAsked() const;
    void Advance();
};

}  // namespace game
