#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers every component type of the game, so scenes and templates can name them.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
