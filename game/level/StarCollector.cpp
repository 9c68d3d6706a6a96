/*
 * Spawns one star per entry of spawnPositions when it starts, giving each a random scale and
 * speed. Direction and speed are handed to the star's StarMoveOutward component, which does the
 * moving from then on; this class keeps no reference to the stars.
 */
#include "game/level/StarCollector.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "game/level/StarMoveOutward.hpp"

namespace game {
namespace {

engine::Vector3 FlatDirection(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    // A near-zero vector has no usable direction and dividing by its length would blow up, so it
    // yields zero; (3, 4) yields (0.6, 0.8).
    if (length <= 0.00001f) return engine::Vector3::zero();
    return {x / length, y / length, 0.0f};
}

}  // namespace

void StarCollector::Reflect(engine::TypeBuilder<StarCollector>& t) {
    t.Field("particle", &StarCollector::particle);
    t.Field("particleSpeed", &StarCollector::particleSpeed);
    t.Field("particleScale", &StarCollector::particleScale);
    t.Field("randomizeDirection", &StarCollector::randomizeDirection);
    t.Field("spawnPositions", &StarCollector::spawnPositions);
    t.Field("scaleVariation", &StarCollector::scaleVariation);
    t.Field("speedVariation", &StarCollector::speedVariation);
}

void StarCollector::Start() {
    if (!particle) {
        engine::Log::Error("StarCollector on '" + gameObject().name() + "': required 'particle' is not set");
        return;
    }
    engine::Random& random = engine().random();
    for (const engine::Vector3& offset : spawnPositions) {
        engine::GameObject* star = engine().Instantiate(*particle, transform().position() + offset);
        if (!star) continue;
        // One factor serves all axes, so the star keeps its proportions: a variation of 0.5 gives
        // 0.5 to 1.5 times particleScale.
        const float r = random.Range(1.0f - scaleVariation, 1.0f + scaleVariation);
        star->transform().SetLocalScale(particleScale * r);
        const float d = random.Range(-speedVariation, speedVariation);
        StarMoveOutward* mover = star->GetComponent<StarMoveOutward>();
        // The star already exists and is scaled at this point; without the component it stays, but
        // gets no direction or speed.
        if (!mover) {
            engine::Log::Error("StarMoveOutward script missing on particle.");
            continue;
        }
        if (randomizeDirection) {
            const float x = random.Range(-1.0f, 1.0f);
            const float y = random.Range(-1.0f, 1.0f);
            mover->direction = FlatDirection(x, y);
        } else {
            // The star flies away from the collector along its own offset, so an offset of zero
            // leaves it standing still.
            mover->direction = FlatDirection(offset.x, offset.y);
        }
        mover->speed = particleSpeed + d;
    }
}

}  // namespace game
