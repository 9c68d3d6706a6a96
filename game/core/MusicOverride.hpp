#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A temporary music object (the star's tune): takes over from the current music in its first frame and
// gives it back when its time is up.
class MusicOverride : public engine::Component {
  public:
    // Not used by the operations; the caller passes the time.
    float timeToStopPlaying = 1.0f;

    static void Reflect(engine::TypeBuilder<MusicOverride>& t);
    void Start() override;

    // Schedules "stopPlaying" after t seconds of game time.
    void stopPlayingAfterTime(float t);
    // Gives the music back and removes its own object.
    void stopPlaying();
};

}  // namespace game
