#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/level/EnemiesGroup.hpp"

namespace game {

// Started from the scene (a player's death, say): the enemies are silenced one per frame, then the
// prepared groups play out in turn, hiding some looks, showing others and raising their own events.
class GrubbinCelebration : public engine::Component {
  public:
    std::vector<EnemiesGroup> enemyGroups;
    float delayBeforeDeactivatingGrubbins = 0.1f;
    float delayBeforeGroupActivation = 1.0f;
    float delayBetweenGroups = 0.25f;
    engine::EventList<> onCelebrationStart;
    engine::EventList<> onCelebrationEnd;

    static void Reflect(engine::TypeBuilder<GrubbinCelebration>& t);

    // Each call runs the whole sequence once more.
    void TriggerCelebration();

  private:
    engine::Routine DisableAllEnemiesAndStartCelebration();
    engine::Routine DisableAllEnemyScripts();
    engine::Routine CelebrationSequence();
    void ProcessEnemyGroup(const EnemiesGroup& group);
};

}  // namespace game
