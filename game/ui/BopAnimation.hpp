#pragma once

#include <map>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A scale "bop" of an item and the children of itemParent, always starting from the scales recorded on the
// first frame, so repeated bops never drift.
class BopAnimation : public engine::Component {
  public:
    engine::Handle<engine::GameObject> itemParent;
    engine::Vector3 bopAnimationScale{0.6f, 0.6f, 0.7f};
    float animationDuration = 0.25f;
    engine::Vector3 childBopAnimationScale{0.7f, 0.7f, 0.7f};

    static void Reflect(engine::TypeBuilder<BopAnimation>& t);
    void Start() override;
    void PlayBopAnimation();

  private:
    void Bop(engine::GameObject& go, engine::Vector3 to);
    std::map<const engine::GameObject*, engine::Vector3> originalChildScales;
};

}  // namespace game
