#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
}

namespace game {

// The persistent scene-transition animator: "Start" before a load, "End" once the new scene is in.
class SceneController : public engine::Component {
  public:
    engine::Handle<engine::Animator> animator;
    float transitionChangeDelay = 1.0f;

    static SceneController* instance() { return instance_.get(); }
    static void Reflect(engine::TypeBuilder<SceneController>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadSceneWithTransition(const std::string& sceneName);

  private:
    void OnSceneLoaded();

    static inline engine::Handle<SceneController> instance_;
    int loadedSubscription_ = 0;
};

}  // namespace game
