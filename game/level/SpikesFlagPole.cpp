#include "game/level/SpikesFlagPole.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game {

void SpikesFlagPole::Reflect(engine::TypeBuilder<SpikesFlagPole>& t) {
    t.Field("giantPondrak", &SpikesFlagPole::giantPondrak);
    t.Field("brokenFlagPole", &SpikesFlagPole::brokenFlagPole);
    t.Field("deadPimbo", &SpikesFlagPole::deadPimbo);
    t.Field("brokenflag", &SpikesFlagPole::brokenflag);
    t.Method("OnDestruction", &SpikesFlagPole::OnDestruction);
}

void SpikesFlagPole::Start() {
    Flag::Start();
    if (brokenFlagPole) brokenFlagPole->SetActive(false);
}

void SpikesFlagPole::Update() {
    Flag::Update();
}

void SpikesFlagPole::OnTriggerEnter2D(engine::Collider2D& other) {
    Flag::OnTriggerEnter2D(other);
    engine::GameObject& touching = other.gameObject();
    if (touching.tag() != "Player" || playerReachedFlag) return;
    touching.transform().SetPosition(transform().position());
    playerReachedFlag = true;
    engine::Log::Info("Player reached the flagpole!");
}

void SpikesFlagPole::OnDestruction() {
    engine::Log::Info("SpikesFlagPole destroyed!");
    // The death object takes the place of the double in use (the big one, when it was chosen); the template
    // itself is never moved.
    engine::GameObject* stand = csPimbo ? csPimbo.get() : cutscenePimbo.get();
    if (playerReachedFlag && deadPimbo && stand) {
        engine().Instantiate(*deadPimbo, stand->transform().position());
        stand->SetActive(false);
    }
    if (engine::GameObject* fallen = brokenflag.get()) {
        if (engine::GameObject* cloth = flag.get())
            fallen->transform().SetPosition(cloth->transform().position());
    }
    if (brokenFlagPole) brokenFlagPole->SetActive(true);
    // Ends the routines on this object at once (the removal itself waits for the frame's end): a smashed
    // pole never finishes the level.
    StopAllCoroutines();
    engine().Destroy(gameObject());
}

}  // namespace game
