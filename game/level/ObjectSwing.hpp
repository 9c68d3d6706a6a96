#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioSource;
}

namespace game {

// Swings its object like a pendulum about z, with its audio source's whoosh once per swing.
class ObjectSwing : public engine::Component {
  public:
    float swingSpeed = 1.0f;      // radians per second
    float swingRotation = 45.0f;  // degrees either side
    engine::Handle<engine::AudioSource> audioSource;
    float nextWhoosh = 0.0f;
    float whooshDelay = 0.0f;
    float startTime = 0.0f;

    static void Reflect(engine::TypeBuilder<ObjectSwing>& t);

    void Start() override;
    void Update() override;

  private:
    void Whoosh(float now);
};

}  // namespace game
