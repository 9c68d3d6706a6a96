#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/FieldSet.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// One element and the place it moves to.
struct UITweenConfig {
    engine::Handle<engine::GameObject> target;
    engine::Vector3 targetPosition;
    float duration = 0.5f;
    bool useLocalPosition = true;

    static void Reflect(engine::FieldSet<UITweenConfig>& f);
};

// Moves a set of elements to their target places and back (a panel sliding in and out).
class UITweenModifiers : public engine::Component {
  public:
    std::vector<UITweenConfig> tweenConfigs;
    bool isMoved = false;
    engine::EventList<> onMoveToTarget;
    engine::EventList<> onReturnToInitial;

    static void Reflect(engine::TypeBuilder<UITweenModifiers>& t);
    void Start() override;
    void MoveUIToTarget();
    void ReturnUIToInitialPosition();
    void ToggleMovement();

  private:
    void MoveTo(const UITweenConfig& config, engine::Vector3 to);
    std::map<const engine::GameObject*, engine::Vector3> initialPositions;
};

}  // namespace game
