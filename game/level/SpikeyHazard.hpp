#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A spiky thing: a spinning player coming down on it bounces off, any other touch hurts.
class SpikeyHazard : public engine::Component {
  public:
    float stompHeight = 0.2f;
    engine::EventList<engine::GameObject*> onPlayerDamaged;

    static void Reflect(engine::TypeBuilder<SpikeyHazard>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    virtual void hitByPlayer(engine::GameObject& player);
};

}  // namespace game
