#pragma once

#include <vector>

#include "engine/core/EngineModule.hpp"
#include "engine/core/Handle.hpp"

namespace engine {

class Animator;
class TimelinePlayer;

// Steps every active, switched-on animator and timeline player once per frame, after the frame's
// routines and calls by name, on scaled time (or unscaled, as each asks). Nothing moves at time scale 0.
class AnimationSystem : public EngineModule {
  public:
    explicit AnimationSystem(Engine& engine) : EngineModule(engine) {}
    int order() const override { return AnimationOrder; }
    void AfterUpdate() override;

    void Register(Animator& animator);
    void Register(TimelinePlayer& player);

  private:
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<TimelinePlayer>> players_;
};

}  // namespace engine
