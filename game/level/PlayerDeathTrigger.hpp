#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class PimboMovement;

// Raises its list once when the player who last entered dies while still inside.
class PlayerDeathTrigger : public engine::Component {
  public:
    engine::EventList<> OnPlayerDeath;
    engine::Handle<PimboMovement> playerScript;

    static void Reflect(engine::TypeBuilder<PlayerDeathTrigger>& t);

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
