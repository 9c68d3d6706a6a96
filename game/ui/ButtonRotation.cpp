/*
 * Turns objects from 0 to a given angle about their local z axis, with one coroutine per object.
 * Rotate starts the component's own object, then the children of referencedObject with growing
 * delays. RotateObject stops a turn still recorded in activeRotations before it starts another, so
 * two coroutines do not write the same angle.
 */
#include "game/ui/ButtonRotation.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"

namespace game {
namespace {

// Sets z outright and keeps x and y as they are.
void SetViewAngle(engine::Transform& t, float angle) {
    const engine::Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, angle});
}

}  // namespace

void ButtonRotation::Reflect(engine::TypeBuilder<ButtonRotation>& t) {
    t.Field("referencedObject", &ButtonRotation::referencedObject);
    t.Field("rotationDuration", &ButtonRotation::rotationDuration);
    t.Method("Rotate", &ButtonRotation::Rotate);
}

void ButtonRotation::Rotate(float amount) {
    RotateObject(gameObject(), amount, rotationDuration, 0.0f);
    if (!referencedObject) return;
    const std::vector<engine::Transform*> children = referencedObject->transform().children();
    // Delays grow with the index: the third child, k = 2, starts after 0.2 s.
    for (size_t k = 0; k < children.size(); ++k)
        RotateObject(children[k]->gameObject(), amount, rotationDuration, 0.1f * static_cast<float>(k));
}

void ButtonRotation::RotateObject(engine::GameObject& object, float amount, float duration, float delay) {
    if (auto it = activeRotations.find(&object); it != activeRotations.end()) {
        StopCoroutine(it->second);
        activeRotations.erase(it);
    }
    // Snaps back to 0 at once, so a delayed child waits at 0 and not at the angle where its last
    // turn was stopped.
    SetViewAngle(object.transform(), 0.0f);
    activeRotations[&object] = StartCoroutine(Rotation(engine::HandleOf(&object), amount, duration, delay));
}

engine::Routine ButtonRotation::Rotation(engine::Handle<engine::GameObject> object, float amount,
                                         float duration, float delay) {
    if (delay > 0.0f) co_await engine::Wait::Seconds(delay);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine().time().deltaTime();
        // Looked up again after each wait, as the object may have been destroyed. Clamping stops
        // overshoot: 0.30 s of 0.25 s gives a share of 1.
        if (engine::GameObject* go = object.get())
            SetViewAngle(go->transform(), amount * engine::Mathf::Clamp01(elapsed / duration));
        co_await engine::Wait::NextFrame();
    }
    if (engine::GameObject* go = object.get()) {
        // Also sets the final angle when duration is 0 and the loop never runs.
        SetViewAngle(go->transform(), amount);
        activeRotations.erase(go);
    }
}

}  // namespace game
