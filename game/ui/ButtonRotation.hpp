#pragma once

#include <map>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Turns an element about the view axis, and the children of referencedObject one after another, 0.1 s apart.
class ButtonRotation : public engine::Component {
  public:
    engine::Handle<engine::GameObject> referencedObject;
    float rotationDuration = 0.25f;

    static void Reflect(engine::TypeBuilder<ButtonRotation>& t);
    void Rotate(float amount);
    void RotateObject(engine::GameObject& object, float amount, float duration, float delay);
    bool IsRotating(const engine::GameObject& object) const { return activeRotations.count(&object) != 0; }

  private:
    engine::Routine Rotation(engine::Handle<engine::GameObject> object, float amount, float duration,
                             float delay);
    std::map<const engine::GameObject*, engine::RoutineId> activeRotations;
};

}  // namespace game
