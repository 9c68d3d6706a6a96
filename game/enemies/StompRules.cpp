/*
 * Gives the stomp rewards through whatever is present: without a PimboMovement there is no bounce,
 * and without a GameManager the points are dropped.
 */
#include "game/enemies/StompRules.hpp"

#include "engine/core/GameObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void StompRules::Bounce(engine::GameObject& player) {
    if (PimboMovement* movement = player.GetComponent<PimboMovement>()) movement->Jump(1.0f, true);
}

void StompRules::AddDefeatPoints() {
    if (GameManager* manager = GameManager::Instance()) manager->AddScorePoints(kDefeatPoints);
}

}  // namespace game
