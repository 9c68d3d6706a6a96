#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Removes what enters on the given layers: the whole body (an enemy entering with a child collider goes
// with its root), or the collider's own object when it belongs to no body.
class BarrierDestroyer : public engine::Component {
  public:
    engine::LayerMask triggerLayers;

    static void Reflect(engine::TypeBuilder<BarrierDestroyer>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
