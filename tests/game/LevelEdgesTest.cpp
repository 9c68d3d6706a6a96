/*
 * Loads real levels and checks that a fall through a pit kills and that a player running into
 * either end stays inside the level. The fixture loads the scene named by the parameter and looks
 * up its player; each test then drops that player at one of the parameter's x values and steps the
 * game at 0.02 s. The table at the end supplies the levels, so covering another one takes only a
 * new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;

namespace {

// A level's closed edges: a fall through a pit ends in death, and running into either end stops there.
struct Edges {
    std::string scene;
    float pitX;    // over a gap with nothing under it
    float leftX;   // just inside the left end, on the ground
    float rightX;  // just inside the right end, on the ground
    float width;   // the level's right end
};

class LevelEdgesTest : public gametest::GameTest, public ::testing::WithParamInterface<Edges> {
  protected:
    LevelEdgesTest() : GameTest(PIMBO_CONTENT_DIR, true) {
        // EXPECT is used because ASSERT returns from its function and cannot be used in a
        // constructor. The tests check the player themselves before going on.
        EXPECT_TRUE(engine().LoadSceneNow(GetParam().scene));
        Steps(2);
        player_ = GameManager::Instance()->GetPlayer(0);
    }

    PimboMovement& player() { return *player_; }
    void Steps(int n) { engine().RunFrames(n, 0.02f); }
    void Hold(const char* key) { engine().Module<engine::InputSystem>().Press(key); }

  private:
    PimboMovement* player_ = nullptr;
};

}  // namespace

TEST_P(LevelEdgesTest, AFallThroughAPitKills) {
    ASSERT_NE(&player(), nullptr);
    PlacePlayer(GetParam().pitX, 3.0f);
    bool dead = false;
    // Allows up to 3 s of falling, 150 steps of 0.02 s, and stops at the first step on which the
    // player is dead.
    for (int i = 0; i < 150 && !dead; ++i) {
        Steps(1);
        dead = player().Dead();
    }
    EXPECT_TRUE(dead) << "still falling at y " << player().transform().position().y;
}

TEST_P(LevelEdgesTest, TheRightEndStopsThePlayer) {
    ASSERT_NE(&player(), nullptr);
    PlacePlayer(GetParam().rightX, 3.0f);
    Hold("<Keyboard>/rightArrow");
    // Holds the key for 2.4 s. The start is 1.5 units from the right end, or 5.5 in CoinDoorsMaze.
    Steps(120);
    EXPECT_LT(player().transform().position().x, GetParam().width);
    EXPECT_FALSE(player().Dead());
    // Staying above this height shows that the player was stopped and did not run off the end and
    // begin to fall.
    EXPECT_GT(player().transform().position().y, 1.5f);
}

TEST_P(LevelEdgesTest, TheLeftEndStopsThePlayer) {
    ASSERT_NE(&player(), nullptr);
    PlacePlayer(GetParam().leftX, 3.0f);
    Hold("<Keyboard>/leftArrow");
    Steps(120);
    // The player starts at 1.5 and may run a little past 0, but not beyond -2.
    EXPECT_GT(player().transform().position().x, -2.0f);
    EXPECT_FALSE(player().Dead());
    EXPECT_GT(player().transform().position().y, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEdgesTest,
                         ::testing::Values(Edges{"WUQ1-1", 154.0f, 1.5f, 166.5f, 168.0f},
                                           Edges{"HowWillPimboEscapeThisMaze", 31.5f, 1.5f, 209.5f, 211.0f},
                                           Edges{"TinyGrubbinMaze", 11.0f, 1.5f, 197.5f, 199.0f},
                                           Edges{"PimboWinMaze", 13.0f, 1.5f, 187.5f, 189.0f},
                                           Edges{"TheGreatPyramidofGrubbin", 21.5f, 1.5f, 147.5f, 149.0f},
                                           Edges{"TheWorldofSpikes", 56.5f, 1.5f, 182.5f, 184.0f},
                                           Edges{"CoinDoorsMaze", 44.0f, 1.5f, 218.5f, 224.0f}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "WUQ1-1" becomes "WUQ1_1". The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name = info.param.scene;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
