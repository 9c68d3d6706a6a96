/*
 * Turns a shoot press into a fireball while a place is free. The count in fireballs ties it
 * together: a successful shot raises it and links the fireball back here, and onFireballDestroyed
 * lowers it when that shot ends. Presses are ignored while the player carries something or
 * ground-pounds.
 */
#include "game/player/FirePower.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/enemies/Fireball.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void FirePower::Reflect(engine::TypeBuilder<FirePower>& t) {
    t.Field("fireballObj", &FirePower::fireballObj)
        .Field("fireballsMax", &FirePower::fireballsMax)
        .Field("shootOffset", &FirePower::shootOffset)
        .Field("shootSound", &FirePower::shootSound);
    t.Method("onFireballDestroyed", &FirePower::onFireballDestroyed);
}

void FirePower::Start() {
    PimboAbility::Start();
    if (!fireballObj) engine::Log::Error(ToString() + ": fireballObj is not set; nothing can be shot");
}

void FirePower::onShootPressed() {
    PimboMovement* player = Player();
    if (!player || player->carrying || player->groundPounding || fireballs >= fireballsMax || !fireballObj)
        return;
    // With shootOffset (0.5, 0.2), facing left spawns the shot at (-0.5, -0.2) from the object.
    const float s = player->facingRight ? 1.0f : -1.0f;
    const engine::Vector3 p = transform().position();
    engine::GameObject* shot = engine().Instantiate(
        *fireballObj, {p.x + s * shootOffset.x, p.y + s * shootOffset.y, p.z}, transform().rotation());
    Fireball* fireball = shot ? shot->GetComponent<Fireball>() : nullptr;
    // Without a Fireball component nothing would report the shot's end and free its place, so it
    // is destroyed before being counted.
    if (!fireball) {
        engine::Log::Error(ToString() + ": fireballObj has no Fireball; the shot is not counted");
        if (shot) engine().Destroy(*shot);
        return;
    }
    fireball->firePowerScript = engine::HandleOf(this);
    fireball->movingLeft = !player->facingRight;
    ++fireballs;
    if (engine::Animator* anim = player->animator()) anim->SetTrigger("shoot");
    if (engine::AudioSource* audio = player->audioSource(); audio && shootSound)
        audio->PlayOneShot(shootSound);
}

// Expects one call per counted shot: with a limit of 2, dropping from 2 to 1 allows the next
// press.
void FirePower::onFireballDestroyed() {
    --fireballs;
}

}  // namespace game
