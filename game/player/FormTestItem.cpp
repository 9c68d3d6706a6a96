/*
 * Gives the player star power, a form or both on touch, depending on which fields are set, then
 * removes itself.
 */
#include "game/player/FormTestItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void FormTestItem::Reflect(engine::TypeBuilder<FormTestItem>& t) {
    t.Field("form", &FormTestItem::form).Field("starPowerTime", &FormTestItem::starPowerTime);
}

void FormTestItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (taken_ || !other.gameObject().CompareTag("Player")) return;
    PimboMovement* player = other.gameObject().GetComponent<PimboMovement>();
    if (!player || player->dead) return;
    // Set before the effects, so another contact arriving before the object is gone cannot apply
    // them twice.
    taken_ = true;
    if (starPowerTime != 0.0f) player->startStarPower(starPowerTime);
    if (form) player->ChangePowerup(form);
    engine().Destroy(gameObject());
}

}  // namespace game
