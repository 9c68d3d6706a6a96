#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
}

namespace game {

// The first-launch check of the first scene: shows the notice once, then goes on to the disclaimer.
class FirstTimeCheck : public engine::Component {
  public:
    static constexpr const char* FirstTimeKey = "IsFirstTime";

    // The first-launch notice.
    engine::Handle<engine::GameObject> objectToActivate;
    engine::Handle<engine::Animator> animator;
    // A state that does not loop; the scene changes when it has played once.
    std::string animationStateName;
    std::string nextSceneName = "AttentionPlease";

    static void Reflect(engine::TypeBuilder<FirstTimeCheck>& t);
    void Start() override;

    // Bound to the notice's control: plays the state, then loads the next scene.
    void PlayAnimationAndChangeScene();

  private:
    engine::Routine ChangeSceneAfterAnimation();
    bool AnimationDone() const;
    void LoadNextScene();
};

}  // namespace game
