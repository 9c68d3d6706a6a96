#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
}

namespace game {

// Button operations that play the transition animation and then load a scene at once.
class LevelLoader : public engine::Component {
  public:
    engine::Handle<engine::Animator> transition;
    float transitionChangeDelay = 1.2f;

    static void Reflect(engine::TypeBuilder<LevelLoader>& t);
    void Start() override;

    // The scene after the active one in build order.
    void LoadNextLevel();
    void LoadLevel(int buildIndex);
    void LoadSceneByName(const std::string& sceneName);

  private:
    void Begin(std::optional<int> buildIndex, const std::string& sceneName);
};

}  // namespace game
