#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The component types of the game core: the level manager and the camera.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace game
