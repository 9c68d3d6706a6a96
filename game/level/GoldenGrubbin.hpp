#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace game {

// A rare sight: the object stays in the scene only with a set chance, and the scene's timelines send it
// between preset spots, each move leaving a puff of smoke behind.
class GoldenGrubbin : public engine::Component {
  public:
    float activationProbability = 0.5f;
    std::vector<engine::Vector2> activationPositions;
    engine::Vector2 startPosition;
    // Set once the draw removed the object or once it has been moved; a set flag skips the draw.
    bool isActive = false;
    int currentPositionIndex = 0;
    std::shared_ptr<const engine::Template> smokePrefab;

    static void Reflect(engine::TypeBuilder<GoldenGrubbin>& t);

    void Start() override;
    // Moves to spot `positionIndex`; an index outside the spots is ignored.
    void ChangePosition(int positionIndex);
    void ActivateRandomly();
};

}  // namespace game
