#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Button operations that change scene through the fading loader.
class SceneTransition : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<SceneTransition>& t);

    // Fades to black, loads, and fades back in.
    void LoadSceneWithFade(const std::string& sceneName);
    // Fades to black and shows the new scene uncovered.
    void LoadSceneWithoutFadeOut(const std::string& sceneName);

  private:
    void Request(const std::string& sceneName, bool doFadeOut);
};

}  // namespace game
