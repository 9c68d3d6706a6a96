#pragma once

#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class Animator;
}

namespace game {

// A belt that stands still and carries a player standing on it (the player rides as its child).
class ConveyorBelt : public engine::Component {
  public:
    enum class ConveyorDirection { Left = 0, Right = 1 };

    engine::Handle<engine::GameObject> left;
    engine::Handle<engine::GameObject> middle;
    engine::Handle<engine::GameObject> right;
    int length = 0;
    float speed = 0.0f;
    ConveyorDirection direction = ConveyorDirection::Left;
    // The one on the belt's own object, looked up on its first frame; its bool "direction" follows
    // `direction`.
    engine::Handle<engine::Animator> animator;

    static void Reflect(engine::TypeBuilder<ConveyorBelt>& t);

    // +1 for Right, -1 for Left.
    float GetDirectionMultiplier() const;
    // The carrying speed along x.
    engine::Vector2 velocity() const { return {speed * GetDirectionMultiplier(), 0.0f}; }

    // Resizes the belt: its ends, the stretched middle piece and its collider. Set at level build; no code
    // calls it.
    void ChangeLength(int newLength);

    void Start() override;
    void Update() override;

  private:
    void CarryPlayer(engine::Transform& player);
};

}  // namespace game

template <>
struct engine::EnumNames<game::ConveyorBelt::ConveyorDirection> {
    static constexpr std::pair<const char*, game::ConveyorBelt::ConveyorDirection> values[] = {
        {"Left", game::ConveyorBelt::ConveyorDirection::Left},
        {"Right", game::ConveyorBelt::ConveyorDirection::Right}};
};
