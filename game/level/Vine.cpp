/*
 * Grows a vine upward each frame until it reaches maxVineHeight or meets an obstacle. Update first
 * lengthens the sprite and its box collider together, then casts a ray from the new top to see
 * whether something is in the way. The sprite's height is the only record of progress, and setting
 * increaseRate to zero is what ends the growth.
 */
#include "game/level/Vine.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void Vine::Reflect(engine::TypeBuilder<Vine>& t) {
    t.Field("obstacleLayer", &Vine::obstacleLayer)
        .Field("increaseRate", &Vine::increaseRate)
        .Field("maxVineHeight", &Vine::maxVineHeight)
        .Field("rayObstacleDetection", &Vine::rayObstacleDetection);
}

void Vine::Start() {
    spriteRenderer = engine::HandleOf(GetComponent<engine::SpriteRenderer>());
    boxCollider = engine::HandleOf(GetComponent<engine::BoxCollider2D>());
    if (!spriteRenderer)
        engine::Log::Error(ToString() + ": no SpriteRenderer to grow; the vine stays as it is");
    if (!boxCollider) engine::Log::Error(ToString() + ": no BoxCollider2D to grow; the vine stays as it is");
}

void Vine::Update() {
    // Checked each frame, so the vine also stops if either component goes away later.
    if (!spriteRenderer || !boxCollider) return;
    GrowVine();
    DetectObstacles();
}

float Vine::Height() const {
    return spriteRenderer ? spriteRenderer->size.y : 0.0f;
}

void Vine::GrowVine() {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    engine::BoxCollider2D* box = boxCollider.get();
    if (!sprite || !box) return;
    // The cap cuts the last step short: from 4.9 with a step of 0.2 and a maximum of 5, the height
    // becomes 5.
    const float h = std::min(sprite->size.y + increaseRate * engine().time().deltaTime(), maxVineHeight);
    sprite->size = {sprite->size.x, h};
    box->SetSize({sprite->size.x, h});
    // The box is centred on its offset, so half the height keeps its lower edge at the object's
    // origin: a height of 4 spans 0 to 4.
    box->SetOffset({0.0f, h * 0.5f});
}

void Vine::DetectObstacles() {
    const engine::Vector3 base = transform().position();
    const engine::Vector2 origin(base.x, base.y + Height());
    const engine::Vector2 up = transform().up().xy();
    // The ray is as long as one frame's growth, so at 2 units per second and 0.02 seconds it looks
    // 0.04 ahead.
    const float length = increaseRate * engine().time().deltaTime();
    // A vine that can be stood on is on a layer it also grows against: its own collider is no obstacle.
    for (const engine::RaycastHit2D& hit :
         engine().Module<engine::PhysicsWorld>().RaycastAll(origin, up, length, obstacleLayer)) {
        if (hit.gameObject == &gameObject()) continue;
        engine::Log::Info("Obstacle hit: " + (hit.gameObject ? hit.gameObject->name() : std::string()));
        // A zero rate makes later growth steps and rays zero long, so the vine does not resume
        // when the obstacle leaves.
        increaseRate = 0.0f;
        return;
    }
}

}  // namespace game
