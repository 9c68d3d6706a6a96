#pragma once

#include <vector>

#include "engine/core/EventList.hpp"
#include "engine/core/FieldSet.hpp"
#include "engine/core/Handle.hpp"

namespace game {

class EnemyAI;

// One step of a celebration: the enemies it silences, the objects whose looks it hides, the ones it shows,
// and what it raises.
struct EnemiesGroup {
    std::vector<engine::Handle<EnemyAI>> enemiesAI;
    std::vector<engine::Handle<engine::GameObject>> parents;
    std::vector<engine::Handle<engine::GameObject>> childrenToActivate;
    engine::EventList<> onThisGroupHappen;

    static void Reflect(engine::FieldSet<EnemiesGroup>& f);
};

}  // namespace game
