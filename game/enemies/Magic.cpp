/*
 * Spins a moving shot and leads three events, a wall, a landing and a player's touch, into
 * Dissapear, which acts once. The shot is hidden and stopped at once but destroyed a second later,
 * which leaves its audio source time to play.
 */
#include "game/enemies/Magic.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

namespace {
constexpr float kRemoveDelay = 1.0f;
}

void Magic::Reflect(engine::TypeBuilder<Magic>& t) {
    t.Field("smoke", &Magic::smoke)
        .Field("smokeSize", &Magic::smokeSize)
        .Field("rotateSpeed", &Magic::rotateSpeed)
        .Field("pigPimbo", &Magic::pigPimbo);
}

void Magic::Update() {
    ObjectPhysics::Update();
    // Scaled by the frame time, so the spin rate does not depend on the frame rate.
    transform().Rotate(engine::Vector3(0.0f, 0.0f, rotateSpeed * engine().time().deltaTime()));
}

void Magic::onTouchWall(engine::GameObject& /*other*/) {
    Dissapear();
}

void Magic::Land(engine::GameObject& /*other*/) {
    Dissapear();
}

void Magic::hitOnSide(engine::GameObject& player) {
    // A target without PimboMovement, or an unset pigPimbo, skips the change, but the shot still
    // vanishes.
    if (auto* m = player.GetComponent<PimboMovement>(); m && pigPimbo) m->TransformIntoObject(pigPimbo);
    Dissapear();
}

void Magic::Dissapear() {
    if (gone) return;
    gone = true;
    if (smoke) {
        engine::GameObject* puff = engine().Instantiate(*smoke, transform().position());
        if (puff) puff->transform().SetLocalScale(engine::Vector3(smokeSize, smokeSize, smokeSize));
    }
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
    engine().Destroy(gameObject(), kRemoveDelay);
    // With its collider off, the hidden shot no longer touches anything while it waits for
    // removal.
    if (engine::Collider2D* collider = OwnCollider()) collider->SetEnabled(false);
    SetRealVelocity(engine::Vector2::zero());
}

}  // namespace game
