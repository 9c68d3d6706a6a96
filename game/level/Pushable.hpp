#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class ObjectPhysics;
class PimboMovement;

// A sensor on a movable object-physics body: while the player is inside and walks into the body, the body
// moves along at pushSpeed and the player knows it is pushing.
class Pushable : public engine::Component {
  public:
    engine::Handle<ObjectPhysics> physics;
    float pushSpeed = 10.0f;
    engine::Handle<PimboMovement> playerScript;

    static void Reflect(engine::TypeBuilder<Pushable>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void StopPushing();

  private:
    void StopBody() const;
    // A player is inside; when its handle goes empty it was removed without leaving the sensor.
    bool hasPlayer_ = false;
};

}  // namespace game
