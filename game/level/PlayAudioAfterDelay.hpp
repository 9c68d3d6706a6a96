#pragma once

#include "engine/core/Routine.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioSource;
}

namespace game {

// Plays its audio source a while after its first frame.
class PlayAudioAfterDelay : public engine::Component {
  public:
    float delay = 1.25f;
    engine::Handle<engine::AudioSource> audioSource;

    static void Reflect(engine::TypeBuilder<PlayAudioAfterDelay>& t);
    void Start() override;

  private:
    engine::Routine PlayLater();
};

}  // namespace game
