#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The component types of the menus: stored settings, the level select, the intro card, the modifiers, the
// hidden codes and the chat presence.
void RegisterMenuTypes(engine::TypeRegistry& registry);

}  // namespace game
