/*
 * Swaps the player's sprite set on entering a trigger area and restores it on leaving. The two
 * trigger callbacks check their own allow flag, find the player through PlayerBehind and hand its
 * object to the matching public method. Those methods are also registered by name, so they check
 * their argument again instead of relying on the callbacks.
 */
#include "game/level/SpriteSwapArea.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "game/level/PlayerZone.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void SpriteSwapArea::Reflect(engine::TypeBuilder<SpriteSwapArea>& t) {
    t.Field("newSpriteLibrary", &SpriteSwapArea::newSpriteLibrary)
        .Field("newAudioClip", &SpriteSwapArea::newAudioClip)
        .Field("allowChangeOnEnter", &SpriteSwapArea::allowChangeOnEnter)
        .Field("allowResetOnExit", &SpriteSwapArea::allowResetOnExit);
    t.Method("ChangeSpriteLibrary", &SpriteSwapArea::ChangeSpriteLibrary)
        .Method("ResetSpriteLibrary", &SpriteSwapArea::ResetSpriteLibrary);
}

void SpriteSwapArea::Start() {
    // A missing library is only reported; the callbacks stay active and pass the empty pointer on.
    if (!newSpriteLibrary)
        engine::Log::Error(ToString() + ": no newSpriteLibrary; the player keeps its own look");
}

void SpriteSwapArea::OnTriggerEnter2D(engine::Collider2D& other) {
    // This flag gates the trigger alone: a direct call to ChangeSpriteLibrary still dresses the
    // player.
    if (!allowChangeOnEnter) return;
    if (PimboMovement* player = PlayerBehind(other)) ChangeSpriteLibrary(&player->gameObject());
}

void SpriteSwapArea::OnTriggerExit2D(engine::Collider2D& other) {
    if (!allowResetOnExit) return;
    if (PimboMovement* player = PlayerBehind(other)) ResetSpriteLibrary(&player->gameObject());
}

void SpriteSwapArea::ChangeSpriteLibrary(engine::GameObject* player) {
    if (player && player->GetComponent<PimboMovement>())
        DressInSpriteSet(*player, newSpriteLibrary, newAudioClip, soundPlayed);
}

void SpriteSwapArea::ResetSpriteLibrary(engine::GameObject* player) {
    PimboMovement* movement = player ? player->GetComponent<PimboMovement>() : nullptr;
    // A non-null movement implies a non-null player, so the second lookup never goes through a
    // null pointer.
    if (movement && player->GetComponent<engine::SpriteLibrary>()) movement->resetSpriteLibrary();
}

}  // namespace game
