#include "game/core/CoreTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/core/CameraZone.hpp"
#include "game/core/GameManager.hpp"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    registry.Register<GameManager>("GameManager");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CameraZone>("CameraZone");
}

}  // namespace game
