#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
}

namespace game {

// Makes the player shrug once, when the scene asks and the player stands still.
class PlayShrugAnimation : public engine::Component {
  public:
    bool hasPlayedShrug = false;

    static void Reflect(engine::TypeBuilder<PlayShrugAnimation>& t);

    void TryPlayShrug();

  private:
    engine::Routine WaitForShrugAnimation(engine::Handle<engine::Animator> animator);
    bool ShrugFinished() const;
    engine::Handle<engine::Animator> watched_;
};

}  // namespace game
