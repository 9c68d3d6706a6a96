#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/ui/PimboAnimator.hpp"

namespace game {

// A credit icon of the level select: shown while the selected level's video is credited to its animator.
class AnimatorIcon : public engine::Component {
  public:
    PimboAnimator pimboAnimator = PimboAnimator::Orsindo;

    static void Reflect(engine::TypeBuilder<AnimatorIcon>& t);
    void Start() override;
};

}  // namespace game
