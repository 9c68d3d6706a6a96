#pragma once

#include <optional>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
class Engine;
}  // namespace engine

namespace game {

// The load of the animated scene buttons: the trigger "Start", a wait, then the scene at once.
class AnimatedSceneLoad {
  public:
    // Started on the button's own component, so it ends with it. A missing animator only skips the
    // trigger.
    static engine::Routine Run(engine::Engine& engine, engine::Handle<engine::Animator> animator, float delay,
                               std::optional<int> buildIndex, std::string sceneName);
};

}  // namespace game
