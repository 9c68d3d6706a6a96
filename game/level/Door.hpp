#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class Template;
}  // namespace engine

namespace game {

class PimboMovement;

// A door entered by pressing up while standing at it: the player is frozen, the door opens, the player is
// moved to the paired door after half a second and released there, and both doors close. A locked door
// first spends a key (any key opens any door), and unlocks its pair with it.
class Door : public engine::Component {
  public:
    engine::Handle<engine::GameObject> destination;
    bool locked = false;
    std::shared_ptr<const engine::AudioClip> unlockSound;
    std::shared_ptr<const engine::AudioClip> openSound;
    std::shared_ptr<const engine::AudioClip> closeSound;
    std::shared_ptr<const engine::AudioClip> blockedSound;
    float unlockTime = 0.5f;
    engine::Handle<engine::GameObject> player;
    std::shared_ptr<const engine::Template> particle;  // carries StarMoveOutward
    engine::Handle<Door> otherDoor;
    bool inUse = false;
    engine::Handle<engine::GameObject> blackFade;
    bool hasPlayedBlockedSound = false;
    float doorWidth = 1.0f;
    float doorHeight = 2.0f;

    static constexpr float TeleportDelay = 0.5f;
    static constexpr float CloseDelay = 1.0f;
    static constexpr float ReadyDelay = 0.5f;

    static void Reflect(engine::TypeBuilder<Door>& t);
    void Start() override;
    void Update() override;

    // --- what a door kind may replace ---
    // Whether the player counts as standing at the door.
    virtual bool PlayerAtDoor(const PimboMovement& movement);
    // Whether the price of a locked door can be paid.
    virtual bool CheckForKey();
    // Pays the price when unlocking: the first key collected.
    virtual void SpendKey();
    // Holds the player still for the door's sequence.
    virtual void FreezePlayer();
    // Up at a locked door that can be paid: pays, plays the unlock and opens after unlockTime.
    virtual void Unlock();
    // Puts the player on the door's x.
    virtual void CenterPlayerAtDoor();
    // Run 1 s after opening: the close look and sound, then ready 0.5 s later.
    virtual void Close();

    void findPlayer();
    // Switches the body and every script component but the input back on, also ones that were off before.
    void UnfreezePlayer();
    void Open();
    void Teleport();
    void Ready();
    void spawnParticles();

  protected:
    engine::Animator* animator();
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip);
    static void SetTriggerOn(engine::GameObject* object, const char* trigger);
    // Body off, velocity zero, the running bools cleared ("onGround" set when standing), every script
    // component but the input off.
    void FreezePlayerWith(bool standing);
    // The door's own first-frame work; door kinds add theirs after it.
    void StartDoor();

  private:
    engine::Handle<engine::Animator> animator_;
    engine::Handle<engine::AudioSource> audioSource_;
};

}  // namespace game
