#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"
#include "game/player/PowerStates.hpp"

namespace game {

class PimboMovement;

// The short-lived object of a form change: it shows the old and the new look side by side for a second,
// stands in as the player meanwhile, and then creates the new form and hands the running state over.
//
// Its template is itself a player form: besides this component it carries a full PimboMovement with a
// rigid body, a box collider, a sprite renderer, an audio source, the per-player input component, a first
// child, a hold point (heldObjectPosition) and a death template, plus an animator with the states
// "SmallToTiny", "BigToSmall", "SmallToBig" and "BigToBig", and the two look children, each with a sprite
// renderer and a sprite library. The object holds still for its second: its movement is frozen.
class PlayerTransformation : public engine::Component {
  public:
    using TemplateRef = std::shared_ptr<const engine::Template>;

    static constexpr float kTransformDelay = 1.0f;
    static constexpr float kSizeStep = 0.5f;

    engine::Handle<engine::GameObject> oldChild;
    engine::Handle<engine::GameObject> newChild;
    // Set before the start.
    engine::Handle<engine::GameObject> oldPlayer;
    TemplateRef newPlayer;
    PowerupState oldPowerupState = PowerupState::tiny;
    PowerupState newPowerupState = PowerupState::tiny;

    static void Reflect(engine::TypeBuilder<PlayerTransformation>& t);

    void Awake() override;

    // Registers as the player, dresses the two looks, plays the matching clip and schedules the change.
    void startTransformation();
    // Run by the delayed call "transformPlayer": creates the new form and removes this object.
    void transformPlayer();

    // The clip of a change; empty when none plays (tiny or small to small).
    static std::string ClipFor(PowerupState from, PowerupState to);
    // How much higher the new form is created: up when growing, down when shrinking.
    static float HeightChange(PowerupState from, PowerupState to);
    // Logs every piece the change uses that the template lacks; false when any is missing.
    bool ValidateReferences() const;

  private:
    PimboMovement* own() const;
    void DressLooks(engine::GameObject* old);
    static engine::Vector3 RootScale(const engine::Template& tmpl);
};

}  // namespace game
