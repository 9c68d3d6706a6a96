#include "game/level/QuestionBlock.hpp"

#include "engine/core/FieldCodec.hpp"

namespace game {

void QuestionBlock::Reflect(engine::TypeBuilder<QuestionBlock>& t) {
    t.Field("brickBlock", &QuestionBlock::brickBlock);
    t.Field("spawnableItems", &QuestionBlock::spawnableItems);
}

}  // namespace game
