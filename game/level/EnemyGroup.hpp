#pragma once

#include <vector>

#include "engine/core/FieldSet.hpp"
#include "engine/core/Handle.hpp"

namespace game {

class Grubbin;

// One wave of an ambush: the walkers that leap together.
struct EnemyGroup {
    std::vector<engine::Handle<Grubbin>> enemies;

    static void Reflect(engine::FieldSet<EnemyGroup>& f);
};

}  // namespace game
