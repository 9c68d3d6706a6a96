#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace game {

class PimboMovement;

// The tumble a banana starts: added to the player at run time, it takes the controls away, throws the
// player up spinning and hands the controls back once it lands.
class PimboSlip : public engine::Component {
  public:
    static constexpr float kTorque = 100.0f;
    static constexpr engine::Vector2 kLaunch{5.0f, 15.0f};

    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Animator> animator;
    engine::Handle<PimboMovement> pimboMovement;

    static void Reflect(engine::TypeBuilder<PimboSlip>& t);

    void Start() override;
    void FixedUpdate() override;

  private:
    void Land();
};

}  // namespace game
