#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace game {

// Moves another object by a set distance when the scene asks; each request is one more move from
// wherever the object is then.
class ObjectMover : public engine::Component {
  public:
    engine::Handle<engine::GameObject> objectToMove;
    engine::Vector3 moveDirection;
    float moveSpeed = 0.0f;
    float moveDistance = 0.0f;
    engine::Vector3 originalPosition;

    static void Reflect(engine::TypeBuilder<ObjectMover>& t);

    void Start() override;
    // Called from the scene.
    void MoveObject();

  private:
    engine::Routine Move(engine::GameObject& target);
};

}  // namespace game
