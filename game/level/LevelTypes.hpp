#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The component types of the level objects.
void RegisterLevelTypes(engine::TypeRegistry& registry);

}  // namespace game
