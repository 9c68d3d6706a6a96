/*
 * Draws once at start whether the object stays in the scene, then lets outside callers move it
 * between listed spots by index. An object removed by the draw ignores those moves, so callers
 * need not know how the draw went.
 */
#include "game/level/GoldenGrubbin.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void GoldenGrubbin::Reflect(engine::TypeBuilder<GoldenGrubbin>& t) {
    t.Field("activationProbability", &GoldenGrubbin::activationProbability)
        .Field("activationPositions", &GoldenGrubbin::activationPositions)
        .Field("smokePrefab", &GoldenGrubbin::smokePrefab);
    t.Method("ChangePosition", &GoldenGrubbin::ChangePosition);
}

void GoldenGrubbin::Start() {
    if (activationPositions.empty()) {
        engine::Log::Error(ToString() + ": activationPositions is empty; it stays where it was placed");
    } else {
        startPosition = activationPositions.front();
    }
    ActivateRandomly();
}

void GoldenGrubbin::ActivateRandomly() {
    const float r = engine().random().value();
    // The probability is the chance to stay: with 0.5, a draw of 0.3 keeps the object and 0.7
    // removes it.
    if (isActive || r <= activationProbability) return;
    gameObject().SetActive(false);
    isActive = true;
}

void GoldenGrubbin::ChangePosition(int positionIndex) {
    // Also covers an empty list, where no index is valid.
    if (positionIndex < 0 || positionIndex >= static_cast<int>(activationPositions.size())) return;
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warning(ToString() + ": not in the scene; ChangePosition(" +
                             std::to_string(positionIndex) + ") skipped");
        return;
    }
    const engine::Vector3 here = transform().position();
    // Spawned before the move, so the smoke marks the spot being left.
    if (smokePrefab) engine().Instantiate(*smokePrefab, here);
    const engine::Vector2 spot = activationPositions[static_cast<size_t>(positionIndex)];
    // Spots are two-dimensional; the present z is kept so the drawing depth does not change.
    transform().SetPosition({spot.x, spot.y, here.z});
    isActive = true;
    currentPositionIndex = positionIndex;
}

}  // namespace game
