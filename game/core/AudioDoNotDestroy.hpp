#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A music object that outlives scene loads and replaces every other one: the newest always wins.
class AudioDoNotDestroy : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<AudioDoNotDestroy>&) {}
    void Awake() override;
};

}  // namespace game
