/*
 * Tries the player's moves on pieces of the first level. The fixture loads the scene, runs two
 * steps and then takes the player from the manager; the tests put that player at a chosen spot,
 * let it settle for some steps and read its state. Distances and times depend on the fixed step,
 * so a change to it changes what the step counts mean.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameTestSupport.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;
using engine::Vector3;

namespace {

// The first level with its player form: each move has a piece of the level to be tried on.
class FirstLevelMovesTest : public gametest::GameTest {
  protected:
    FirstLevelMovesTest() : GameTest(PIMBO_CONTENT_DIR, true) {
        EXPECT_TRUE(engine().LoadSceneNow("WUQ1-1"));
        Steps(2);
        player_ = GameManager::Instance()->GetPlayer(0);
    }

    // Fifty steps make one second, so 30 steps are 0.6 seconds.
    static constexpr float kStep = 0.02f;
    PimboMovement& player() { return *player_; }
    void Steps(int n) { engine().RunFrames(n, kStep); }
    engine::Transform* Piece(const std::string& name) { return &engine().Find(name)->transform(); }

  private:
    engine::LogCapture log_;
    PimboMovement* player_ = nullptr;
};

}  // namespace

TEST_F(FirstLevelMovesTest, ThePlayerStandsOnTheTileGroundAtTheStart) {
    ASSERT_NE(&player(), nullptr);
    Steps(30);
    EXPECT_TRUE(player().onGround);
    EXPECT_NEAR(player().transform().position().y, 2.5f, 0.02f);
}

TEST_F(FirstLevelMovesTest, TheBeltCarriesThePlayerRight) {
    PlacePlayer(101.0f, 3.0f);
    Steps(30);
    EXPECT_EQ(player().transform().parent(), Piece("ConveyorBelt"));
    // Measured only after the player has settled on the belt, so the drop onto it is left out. The
    // next 25 steps last half a second, and 1.0 unit in that time means a belt speed of 2 units a
    // second.
    const float x = player().transform().position().x;
    Steps(25);
    EXPECT_NEAR(player().transform().position().x - x, 1.0f, 0.05f);
}

TEST_F(FirstLevelMovesTest, ThePoolInTheWideGapIsWater) {
    PlacePlayer(88.0f, 3.5f);
    Steps(40);
    EXPECT_TRUE(player().swimming);
}

TEST_F(FirstLevelMovesTest, TheHillHasSlopesBothWays) {
    PlacePlayer(91.0f, 3.5f);
    Steps(40);
    EXPECT_TRUE(player().onGround);
    // The slope rises 1 for every 2 across: atan2(1, 2) is about 0.4636 radians, or 26.57 degrees.
    // The far side has the same size with a minus sign.
    EXPECT_NEAR(player().floorAngle, std::atan2(1.0f, 2.0f) * 57.29578f, 0.01f);
    PlacePlayer(97.0f, 3.5f);
    Steps(40);
    EXPECT_NEAR(player().floorAngle, -std::atan2(1.0f, 2.0f) * 57.29578f, 0.01f);
}

TEST_F(FirstLevelMovesTest, ThePlatformOverTheFirstGapGivesARide) {
    PlacePlayer(68.5f, 5.5f);
    Steps(30);
    EXPECT_TRUE(player().onMovingPlatform);
    EXPECT_EQ(player().transform().parent(), Piece("MovingPlatform"));
    Steps(80);
    EXPECT_GT(player().transform().position().x, 69.0f);
    EXPECT_TRUE(player().onGround);
}

TEST_F(FirstLevelMovesTest, TheTallWallCanBeSlidDown) {
    PlacePlayer(125.3f, 9.0f);
    engine().Module<engine::InputSystem>().Press("<Keyboard>/rightArrow");
    bool slid = false;
    // Checked after every step and ended at the first slide, so a slide that lasts only a moment
    // still counts.
    for (int i = 0; i < 60 && !slid; ++i) {
        Steps(1);
        slid = player().wallSliding;
    }
    EXPECT_TRUE(slid);
}
