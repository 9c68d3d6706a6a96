/*
 * Keeps a flying object turned along its velocity and answers stomps, ground pounds, walls and
 * ground with a knock-away. Start and Update both lead to RotateToMovement, and movingLeft decides
 * the sprite's flip as well as the side it is knocked to.
 */
#include "game/enemies/Dartfin.hpp"

#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/StompRules.hpp"

namespace game {

void Dartfin::Reflect(engine::TypeBuilder<Dartfin>& t) {
    t.Field("rotateToMovement", &Dartfin::rotateToMovement)
        .Field("appearSound", &Dartfin::appearSound)
        .Field("appearSoundVolume", &Dartfin::appearSoundVolume);
    t.Method("RotateToMovement", &Dartfin::RotateToMovement);
}

void Dartfin::Start() {
    EnemyAI::Start();
    if (rotateToMovement) RotateToMovement();
}

void Dartfin::Update() {
    ObjectPhysics::Update();
    // Once knocked away, the object keeps the pose it was given; turning it further would
    // overwrite that each frame.
    if (objectState != ObjectState::knockedAway && rotateToMovement) RotateToMovement();
}

engine::SpriteRenderer* Dartfin::Sprite() const {
    return GetComponentInChildren<engine::SpriteRenderer>(true);
}

void Dartfin::RotateToMovement() {
    const engine::Vector2 v = realVelocity();
    const float angle = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
    // The half turn fits a sprite drawn pointing left: velocity (-1, 0) gives 180 + 180 = 360, no
    // turn, while (1, 0) gives 0 + 180 = 180.
    transform().SetEulerAngles({0.0f, 0.0f, angle + 180.0f});
    // After the half turn a rightward shot would be upside down.
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->flipY = !movingLeft;
}

void Dartfin::OnBecameVisible() {
    // The base call below sets appeared, so this test has to come first or the sound would never
    // play.
    if (!appeared && appearSound) {
        if (auto* audio = GetComponent<engine::AudioSource>())
            audio->PlayOneShot(appearSound, appearSoundVolume);
    }
    EnemyAI::OnBecameVisible();
}

// Sound is off in this knock-away; hitByStomp plays the object's own audio source itself.
void Dartfin::StompedKnockAway() {
    // It drops on upside down in its direction of flight.
    KnockAway(movingLeft, false, KnockAwayType::flip, kStompedDrift);
}

void Dartfin::hitByStomp(engine::GameObject& player) {
    StompRules::Bounce(player);
    StompedKnockAway();
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    StompRules::AddDefeatPoints();
}

void Dartfin::hitByGroundPound(PimboMovement& /*player*/) {
    StompedKnockAway();
    StompRules::AddDefeatPoints();
}

void Dartfin::onTouchWall(engine::GameObject& /*other*/) {
    KnockAway(!movingLeft, true);
}

void Dartfin::Land(engine::GameObject& /*other*/) {
    KnockAway(!movingLeft, true);
}

}  // namespace game
