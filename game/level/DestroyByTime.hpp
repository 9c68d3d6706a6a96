#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Removes its object a while after its first frame (short-lived effects).
class DestroyByTime : public engine::Component {
  public:
    float destroyTime = 0.3f;

    static void Reflect(engine::TypeBuilder<DestroyByTime>& t);
    void Start() override;
};

}  // namespace game
