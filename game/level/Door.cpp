/*
 * Sends a player who stands at a door and presses up to the destination door. Update leads to
 * Open, to Unlock when a key is held, or to the blocked sound. Delayed calls then carry the trip
 * on: Unlock to Open, Open to Teleport and Close, Close to Ready, which clears inUse. The player
 * stays frozen from the start of the trip until Teleport, and the destination door is marked in
 * use meanwhile.
 */
#include "game/level/Door.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/StarMoveOutward.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void Door::Reflect(engine::TypeBuilder<Door>& t) {
    t.Field("destination", &Door::destination)
        .Field("locked", &Door::locked)
        .Field("unlockSound", &Door::unlockSound)
        .Field("openSound", &Door::openSound)
        .Field("closeSound", &Door::closeSound)
        .Field("blockedSound", &Door::blockedSound)
        .Field("unlockTime", &Door::unlockTime)
        .Field("player", &Door::player)
        .Field("particle", &Door::particle)
        .Field("inUse", &Door::inUse)
        .Field("blackFade", &Door::blackFade)
        .Field("doorWidth", &Door::doorWidth)
        .Field("doorHeight", &Door::doorHeight);
    // Open, Teleport, Close and Ready are also the strings given to Invoke, so renaming one means
    // changing both places.
    t.Method("Open", &Door::Open)
        .Method("Unlock", &Door::Unlock)
        .Method("Teleport", &Door::Teleport)
        .Method("Close", &Door::Close)
        .Method("Ready", &Door::Ready)
        .Method("spawnParticles", &Door::spawnParticles);
}

void Door::Start() {
    StartDoor();
}

void Door::StartDoor() {
    animator_ = engine::HandleOf(GetComponent<engine::Animator>());
    audioSource_ = engine::HandleOf(GetComponent<engine::AudioSource>());
    // A door without a destination still opens and closes, but Teleport moves no one.
    if (!destination) return;
    otherDoor = engine::HandleOf(destination->GetComponent<Door>());
    if (!otherDoor)
        engine::Log::Error("Door '" + gameObject().name() + "': its destination '" + destination->name() +
                           "' has no Door");
}

engine::Animator* Door::animator() {
    // The lookup repeats while the handle is empty, so a call that comes before StartDoor works
    // too.
    if (!animator_) animator_ = engine::HandleOf(GetComponent<engine::Animator>());
    return animator_.get();
}

void Door::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!audioSource_) audioSource_ = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (audioSource_ && clip) audioSource_->PlayOneShot(clip);
}

void Door::SetTriggerOn(engine::GameObject* object, const char* trigger) {
    if (!object) return;
    if (engine::Animator* a = object->GetComponent<engine::Animator>()) a->SetTrigger(trigger);
}

void Door::findPlayer() {
    GameManager* manager = GameManager::Instance();
    PimboMovement* first = manager ? manager->GetPlayer(0) : nullptr;
    if (first) player = first->gameObject().handle();
}

void Door::Update() {
    if (inUse) return;
    if (!player) findPlayer();
    if (!player) return;
    const PimboMovement* movement = player->GetComponent<PimboMovement>();
    if (!movement || !PlayerAtDoor(*movement)) return;
    if (!(movement->moveInput.y > 0.5f)) {
        // Releasing up at the door re-arms the blocked sound; holding it plays the sound once, not
        // every frame.
        hasPlayedBlockedSound = false;
        return;
    }
    if (!locked) {
        // Set before the trip starts, this stops Update from beginning another one until Ready.
        inUse = true;
        Open();
    } else if (CheckForKey()) {
        inUse = true;
        Unlock();
    } else if (!hasPlayedBlockedSound) {
        PlaySound(blockedSound);
        if (engine::Animator* a = animator()) a->SetTrigger("Blocked");
        hasPlayedBlockedSound = true;
    }
}

bool Door::PlayerAtDoor(const PimboMovement& movement) {
    const engine::Vector3 p = movement.transform().position();
    const engine::Vector3 door = transform().position();
    // A small player's y is taken half a unit higher: at y = 2.0 it matches a door at y = 2.5.
    // Teleport takes the same half unit off on arrival.
    const float py = movement.powerupState == PowerupState::small ? p.y + 0.5f : p.y;
    return std::fabs(p.x - door.x) < 0.4f && std::fabs(py - door.y) < 0.1f && movement.onGround;
}

bool Door::CheckForKey() {
    const GameManager* manager = GameManager::Instance();
    return manager && !manager->keys.empty();
}

void Door::SpendKey() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->keys.empty()) return;
    // The first key in the list is spent. Its entry goes even if its object no longer exists, in
    // line with CheckForKey, which counts entries.
    const engine::Handle<engine::GameObject> key = manager->keys.front();
    manager->keys.erase(manager->keys.begin());
    if (key) engine().Destroy(*key);
}

void Door::FreezePlayer() {
    FreezePlayerWith(true);
}

void Door::FreezePlayerWith(bool standing) {
    if (!player) return;
    if (auto* body = player->GetComponent<engine::Rigidbody2D>()) {
        // Switching simulation off holds the player in place, and clearing the velocity keeps the
        // old speed from carrying on after UnfreezePlayer.
        body->SetSimulated(false);
        body->SetVelocity(engine::Vector2::zero());
    }
    if (auto* a = player->GetComponent<engine::Animator>()) {
        if (standing) a->SetBool("onGround", true);
        a->SetBool("isRunning", false);
        a->SetBool("isSkidding", false);
    }
    // Input components are passed over here and in UnfreezePlayer, so both loops touch the same
    // set.
    for (const auto& c : player->components())
        if (c->IsGameBehaviour() && !c->IsInputComponent()) c->SetEnabled(false);
}

void Door::UnfreezePlayer() {
    if (!player) return;
    if (auto* body = player->GetComponent<engine::Rigidbody2D>()) body->SetSimulated(true);
    for (const auto& c : player->components())
        if (c->IsGameBehaviour() && !c->IsInputComponent()) c->SetEnabled(true);
}

void Door::CenterPlayerAtDoor() {
    if (!player) return;
    engine::Transform& t = player->transform();
    const engine::Vector3 p = t.position();
    t.SetPosition({transform().position().x, p.y, p.z});
}

void Door::Open() {
    PlaySound(openSound);
    // After Unlock the player is already frozen and centred; a door that was not locked needs it
    // done here.
    FreezePlayer();
    if (engine::Animator* a = animator()) a->SetTrigger("Open");
    CenterPlayerAtDoor();
    Invoke("Teleport", TeleportDelay);
    Invoke("Close", CloseDelay);
    SetTriggerOn(blackFade.get(), "Fade");
    if (otherDoor) {
        // This keeps the other door's Update from starting a trip back as the player arrives. Its
        // own Close leads to its Ready, which frees it again.
        otherDoor->inUse = true;
        SetTriggerOn(destination.get(), "Open");
        otherDoor->Invoke("Close", CloseDelay);
    }
}

void Door::Unlock() {
    locked = false;
    SpendKey();
    PlaySound(unlockSound);
    CenterPlayerAtDoor();
    FreezePlayer();
    if (engine::Animator* a = animator()) a->SetTrigger("Unlock");
    spawnParticles();
    Invoke("Open", unlockTime);
    // One key opens both sides, so the way back does not cost a second.
    if (otherDoor && otherDoor->locked) {
        otherDoor->locked = false;
        SetTriggerOn(destination.get(), "Unlock");
    }
}

void Door::Teleport() {
    if (otherDoor && player) {
        const PimboMovement* movement = player->GetComponent<PimboMovement>();
        const bool small = movement && movement->powerupState == PowerupState::small;
        // destination is still there if otherDoor is, since that component was found on it.
        const engine::Vector3 there = destination->transform().position();
        player->transform().SetPosition(small ? there - engine::Vector3(0.0f, 0.5f, 0.0f) : there);
    }
    // This runs even when no one was moved, so a door that leads nowhere does not leave the player
    // frozen.
    UnfreezePlayer();
}

void Door::Close() {
    if (engine::Animator* a = animator()) a->SetTrigger("Close");
    PlaySound(closeSound);
    Invoke("Ready", ReadyDelay);
}

void Door::Ready() {
    inUse = false;
}

void Door::spawnParticles() {
    if (!particle) {
        engine::Log::Error("Door '" + gameObject().name() + "': required 'particle' is not set");
        return;
    }
    const engine::Vector3 door = transform().position();
    // For a door at (0, 0) with doorWidth 1 and doorHeight 2, the stars start at the top corners,
    // (-0.5, 1) and (0.5, 1), and head up and outwards.
    for (const float side : {-1.0f, 1.0f}) {
        const engine::Vector3 at{door.x + side * doorWidth * 0.5f, door.y + doorHeight * 0.5f, door.z};
        engine::GameObject* star = engine().Instantiate(*particle, at);
        StarMoveOutward* mover = star ? star->GetComponent<StarMoveOutward>() : nullptr;
        // A particle without StarMoveOutward stays where it was spawned, with no direction or
        // speed set.
        if (!mover) continue;
        mover->direction = {side, 1.0f, 0.0f};
        mover->speed = StarMoveOutward::BurstSpeed;
    }
}

}  // namespace game
