/*
 * Runs the inherited movement first, then chooses the object's tag by its straight-line distance
 * from originalPosition.
 */
#include "game/level/Crusher.hpp"

namespace game {

namespace {
const std::string kCrushingTag = "Crushing";
}

void Crusher::Reflect(engine::TypeBuilder<Crusher>& t) {
    t.Field("crusherTagDistance", &Crusher::crusherTagDistance).Field("originalTag", &Crusher::originalTag);
}

void Crusher::Start() {
    ObjectMovement::Start();
    originalTag = gameObject().tag();
}

void Crusher::Update() {
    ObjectMovement::Update();
    const float out = engine::Vector3::Distance(transform().position(), originalPosition);
    // With moveDistance 5 and crusherTagDistance 1 the tag is on from 4 units out, on the way
    // there and back.
    if (out >= moveDistance - crusherTagDistance) {
        if (!gameObject().CompareTag(kCrushingTag)) gameObject().SetTag(kCrushingTag);
    } else if (gameObject().CompareTag(kCrushingTag)) {
        gameObject().SetTag(originalTag);
    }
}

}  // namespace game
