/*
 * Runs the use, reset and prompt logic shared by usable objects. Entering the trigger puts the
 * object on the player's list and leaving takes it off; Use then decides between UseObject and
 * ResetObject from hasUsed and the two mode flags. Derived classes supply the effect by overriding
 * the virtual hooks.
 */
#include "game/level/UseableObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void UseableObject::Reflect(engine::TypeBuilder<UseableObject>& t) {
    t.Field("hasUsed", &UseableObject::hasUsed)
        .Field("keyActivate", &UseableObject::keyActivate)
        .Field("resettable", &UseableObject::resettable)
        .Field("reuseable", &UseableObject::reuseable);
}

void UseableObject::Use(PimboMovement& player) {
    engine::Log::Info("UseableObject Use");
    // A refusal changes nothing: the object stays on the player's list and can be tried again.
    if (!CanUseObject()) return;
    if (!resettable && !reuseable) player.RemoveUseableObject(this);
    // With resettable alone, the first use sets hasUsed and calls UseObject, the second clears it
    // and calls ResetObject, and the third works like the first.
    if (hasUsed) {
        if (!resettable) return;
        hasUsed = false;
        ShowPrompt(true);
        ResetObject();
        return;
    }
    // A reuseable object never gets marked as used here, so each press reaches UseObject.
    if (!reuseable) {
        hasUsed = true;
        if (!resettable) ShowPrompt(false);
    }
    UseObject();
}

void UseableObject::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PimboMovement* player = PlayerOf(other.gameObject());
    if (!player) return;
    player->AddUseableObject(this);
    playerInArea = true;
    // A spent one-time object is listed again on entry but shows no prompt.
    if ((!hasUsed || resettable) && CanUseObject()) ShowPrompt(true);
}

void UseableObject::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PimboMovement* player = PlayerOf(other.gameObject());
    if (!player) return;
    player->RemoveUseableObject(this);
    playerInArea = false;
    ShowPrompt(false);
}

void UseableObject::ShowPrompt(bool show) const {
    if (engine::GameObject* prompt = keyActivate.get()) prompt->SetActive(show);
}

PimboMovement* UseableObject::PlayerOf(engine::GameObject& other) const {
    PimboMovement* player = other.GetComponent<PimboMovement>();
    if (!player)
        engine::Log::Warning(ToString() + ": " + other.name() +
                             " is tagged Player but has no PimboMovement; ignored");
    return player;
}

}  // namespace game
