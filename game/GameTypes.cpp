#include "game/GameTypes.hpp"

#include "engine/core/TypeRegistry.hpp"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    // Each area of the game adds its own registration here.
    (void)registry;
}

}  // namespace game
