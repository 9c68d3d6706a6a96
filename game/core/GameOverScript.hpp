#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// The game-over screen: after a delay, back to the level select with a fade.
class GameOverScript : public engine::Component {
  public:
    static constexpr const char* LevelSelectScene = "SelectLevel";

    float transitionChangeDelay = 6.0f;

    static void Reflect(engine::TypeBuilder<GameOverScript>& t);
    void Start() override;
    void ChangeScene();
};

}  // namespace game
