#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace game {

class EnemyAI;

// Sits on a child object that carries the enemy's renderer and passes its visibility on to the enemy,
// since the engine reports visibility only to the renderer's own object.
class EnemyChildOnScreenDetect : public engine::Component {
  public:
    engine::Handle<EnemyAI> enemyAI;

    // Finds the enemy on this object or its nearest ancestor.
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace game
