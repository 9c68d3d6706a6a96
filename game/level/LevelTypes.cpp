#include "game/level/LevelTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/level/BreakableBlocks.hpp"
#include "game/level/Coin.hpp"
#include "game/level/ConveyorBelt.hpp"
#include "game/level/DestroyByTime.hpp"
#include "game/level/MovingPlatform.hpp"
#include "game/level/PowerUp.hpp"
#include "game/level/QuestionBlock.hpp"
#include "game/level/Slope.hpp"
#include "game/level/StarMoveOutward.hpp"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    registry.Register<Coin>("Coin");
    registry.Register<QuestionBlock>("QuestionBlock");
    registry.Register<BreakableBlocks>("BreakableBlocks");
    registry.Register<PowerUp, ObjectPhysics>("PowerUp");
    registry.Register<Slope>("Slope");
    registry.Register<MovingPlatform>("MovingPlatform");
    registry.Register<ConveyorBelt>("ConveyorBelt");
    registry.Register<DestroyByTime>("DestroyByTime");
    registry.Register<StarMoveOutward>("StarMoveOutward");
}

}  // namespace game
