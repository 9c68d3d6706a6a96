#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The component types of the player: the player component and its abilities.
void RegisterPlayerTypes(engine::TypeRegistry& registry);

}  // namespace game
