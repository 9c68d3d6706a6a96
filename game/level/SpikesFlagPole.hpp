#pragma once

#include <memory>

#include "engine/core/Handle.hpp"
#include "game/level/Flag.hpp"
#include "game/level/IDestructible.hpp"

namespace game {

// A goal pole the giant boss can smash: smashed after a player reached it, it kills the double.
class SpikesFlagPole : public Flag, public IDestructible {
  public:
    bool playerReachedFlag = false;
    // The level's boss; the pole does not use it.
    engine::Handle<engine::Component> giantPondrak;
    // Inactive until the pole breaks.
    engine::Handle<engine::GameObject> brokenFlagPole;
    // The player's death object.
    std::shared_ptr<const engine::Template> deadPimbo;
    engine::Handle<engine::GameObject> brokenflag;

    static void Reflect(engine::TypeBuilder<SpikesFlagPole>& t);
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestruction() override;
};

}  // namespace game
