#include "game/level/LevelTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/level/Coin.hpp"
#include "game/level/QuestionBlock.hpp"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    registry.Register<Coin>("Coin");
    registry.Register<QuestionBlock>("QuestionBlock");
}

}  // namespace game
