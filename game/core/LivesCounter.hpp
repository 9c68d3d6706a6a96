#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Engine;
class TimelineAsset;
}  // namespace engine

namespace game {

// A label of the lives screen: the lives left, or (oldNumber) the count before the death. The old-number
// label also drives the screen: its sound, its timeline and the return to the level.
class LivesCounter : public engine::Component {
  public:
    static constexpr const char* MusicTag = "GameMusic";

    bool oldNumber = false;
    // Played instead of the timeline player's own when one life is left.
    std::shared_ptr<const engine::TimelineAsset> oneLifeCutscene;
    // Seconds after the timeline before the level loads again.
    float delay = 1.0f;

    static void Reflect(engine::TypeBuilder<LivesCounter>& t);
    void Start() override;

    void PlaySound();
    void GoBackToLevel();
    // Bound in the lives scene (its timeline): pauses the music that plays on from the level.
    void PauseGameMusic();

    // Until the named scene has loaded, then the music objects play on; the subscription owns only the
    // name and the engine, so it may outlive this screen.
    static void ResumeMusicWhenLoaded(engine::Engine& engine, const std::string& sceneName);

  private:
    void ShowCount();
    void PlayTimeline();
};

}  // namespace game
