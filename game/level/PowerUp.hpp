#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Template.hpp"
#include "game/physics/ObjectPhysics.hpp"
#include "game/player/PowerStates.hpp"

namespace game {

// A pick-up that moves as an object-physics body: a form item, a star or an extra life. It sleeps until it
// is first seen; the player touching it takes it, and it is removed (or, Temporal, comes back later).
class PowerUp : public ObjectPhysics {
  public:
    enum class PowerUpType : int32_t { Destroy = 0, Temporal = 1 };

    std::shared_ptr<const engine::Template> newPimboState;  // a player form; none for items without one
    float starTime = -1.0f;                                 // seconds of star power; 0 or less gives none
    std::shared_ptr<const engine::Template> starMusicOverride;
    PowerUpType powerUpType = PowerUpType::Destroy;
    float temporalInactiveTime = 5.0f;
    bool is1Up = false;
    std::shared_ptr<const engine::Template> oneUpSign;  // the floating sign of a life item; has a rigid body
    float upSpeed = 2.0f;
    std::shared_ptr<const engine::AudioClip> extraLife;

    static void Reflect(engine::TypeBuilder<PowerUp>& t);

    // The body's first-frame work, then the item falls dormant until it is seen.
    void Start() override;
    void OnBecameVisible() override;
    // A player touching the item takes it; the item never knocks away enemies.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void HandlePowerUp(engine::Collider2D& other);
    void Handle1Up();
    void HandleStarPower(engine::Collider2D& other);
    void HandleStateTransition(engine::Collider2D& other);
    // Whether a player in that state and variant gets this item's form.
    bool canGetPowerup(PowerupState currentState, const std::string& currentVariant) const;
    engine::Routine ReactivateAfterDelay();

  private:
    void SetLooksAndContact(bool on) const;
};

}  // namespace game

template <>
struct engine::EnumNames<game::PowerUp::PowerUpType> {
    using E = game::PowerUp::PowerUpType;
    static constexpr std::pair<const char*, E> values[] = {{"Destroy", E::Destroy},
                                                           {"Temporal", E::Temporal}};
};
