#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Placed in the first scene: the once-per-launch set-up of the frame rate, the language and the layouts.
class StartupThings : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<StartupThings>&) {}
    void Start() override;

    // The start-up itself, apart from the hook (tests).
    static void RunStartup(engine::Engine& engine);
};

}  // namespace game
