#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioSource;
}

namespace game {

// Plays its own music over the level's while the player is inside: through trigger contacts, or by testing
// player 0's position against its collider every frame. The music goes on the level manager's override
// stack and comes off it when the area's music ends.
class MusicChangeArea : public engine::Component {
  public:
    bool restartOldMusicOnExit = false;
    // Trigger mode only: the music is not given back when the player leaves.
    bool permanent = false;
    bool entered = false;
    bool usePosition = false;
    engine::Handle<engine::Collider2D> col;
    engine::Handle<engine::GameObject> player;

    static void Reflect(engine::TypeBuilder<MusicChangeArea>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void StartAreaMusic();
    void EndAreaMusic();
};

}  // namespace game
