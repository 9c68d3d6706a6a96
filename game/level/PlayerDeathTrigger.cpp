#include "game/level/PlayerDeathTrigger.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void PlayerDeathTrigger::Reflect(engine::TypeBuilder<PlayerDeathTrigger>& t) {
    t.Field("OnPlayerDeath", &PlayerDeathTrigger::OnPlayerDeath);
}

void PlayerDeathTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    if (!object.CompareTag("Player")) return;
    engine::Log::Info("Player entered trigger: " + object.name());
    playerScript = engine::HandleOf(object.GetComponentInParent<PimboMovement>());
}

void PlayerDeathTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    engine::Log::Info("Player exited the trigger.");
    playerScript = {};
}

void PlayerDeathTrigger::Update() {
    const PimboMovement* player = playerScript.get();
    // A player on its way out of the scene has left for good.
    if (!player || player->gameObject().destroyRequested()) {
        playerScript = {};
        return;
    }
    engine::Log::Info(player->dead ? "True" : "False");
    if (!player->dead) return;
    engine::Log::Info("Player is dead. Invoking OnPlayerDeath event.");
    playerScript = {};
    OnPlayerDeath.Invoke();
    engine::Log::Info("OnPlayerDeath event invoked.");
}

}  // namespace game
