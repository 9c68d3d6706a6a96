#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "game/level/BreakableBlocks.hpp"
#include "game/level/QuestionBlock.hpp"

using namespace game;

namespace {

class FirstLevelItemsTest : public gametest::GameTest {
  protected:
    FirstLevelItemsTest() : GameTest(PIMBO_CONTENT_DIR, true) {}
};

}  // namespace

// The first level shows every kind of block and item: each form item, the star and the extra life come out
// of a block, some blocks hold coins, bricks can break and one block is hidden.
TEST_F(FirstLevelItemsTest, HoldsEveryItemKindCoinBlocksBricksAndAHiddenBlock) {
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    engine().RunFrames(1, 1.0f / 60.0f);
    std::set<std::string> contents;
    int bricks = 0;
    int hidden = 0;
    for (const QuestionBlock* block : engine().FindObjectsOfType<QuestionBlock>()) {
        for (const auto& item : block->spawnableItems) contents.insert(item ? item->path() : "(none)");
        if (block->brickBlock && block->spawnableItems.empty() && block->GetComponent<BreakableBlocks>())
            ++bricks;
        if (block->isInvisible) ++hidden;
    }
    for (const char* kind :
         {"GrowItem", "FireItem", "IceItem", "CapeItem", "TinyItem", "StarItem", "OneUpItem", "BlockCoin"})
        EXPECT_TRUE(contents.count(std::string("templates/items/") + kind + ".json")) << kind;
    EXPECT_FALSE(contents.count("(none)"));
    EXPECT_GT(bricks, 10);
    EXPECT_EQ(hidden, 1);
}
