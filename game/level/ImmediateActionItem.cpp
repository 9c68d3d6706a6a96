/*
 * Turns the player's touch into a single burst of effects, using whichever of the sprite,
 * collider, sound and timeline components the object has.
 */
#include "game/level/ImmediateActionItem.hpp"

#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void ImmediateActionItem::Reflect(engine::TypeBuilder<ImmediateActionItem>& t) {
    t.Field("onAction", &ImmediateActionItem::onAction);
}

void ImmediateActionItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    auto* box = GetComponent<engine::BoxCollider2D>();
    // Taken already: a second player collider may still report in the same step.
    if (box && !box->enabled()) return;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    // The disabled box is the mark that the item is taken, and the check above relies on it. It is
    // set before onAction runs, so a touch reported during those calls is turned away.
    if (box) box->SetEnabled(false);
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    onAction.Invoke();
    if (auto* timeline = GetComponent<engine::TimelinePlayer>()) timeline->Play();
}

}  // namespace game
