#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Marks where the game listens from (the camera). Sounds are not placed, so it only carries the master
// volume, which belongs to the mixer.
class AudioListener : public Component {
  public:
    bool IsGameBehaviour() const override { return false; }
    // Linear 0..1 over everything.
    static float volume(Engine& engine);
    static void SetVolume(Engine& engine, float linear);
};

}  // namespace engine
