#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
}

namespace game {

class Grubbin;

// Drives a "happy" animation while a given walker stands on the ground.
class HappyGrubbin : public engine::Component {
  public:
    engine::Handle<Grubbin> grubbin;
    engine::Handle<engine::Animator> animator;

    static void Reflect(engine::TypeBuilder<HappyGrubbin>& t);

    void Start() override;
    void Update() override;
};

}  // namespace game
