/*
 * Checks how a score maps to a rank and when a rank change is announced, using a bare GameManager
 * without an engine and resetting the static score around each test.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"

using namespace game;

namespace {

class RankTest : public ::testing::Test {
  protected:
    void SetUp() override { GlobalVariables::RestoreDefaults(); }
    void TearDown() override { GlobalVariables::RestoreDefaults(); }
};

}  // namespace

TEST_F(RankTest, ScoreThresholds) {
    const GameManager manager;
    struct Case {
        int score;
        PlayerRank rank;
    };
    // The pairs sit on either side of each threshold and show that the bound itself belongs to the
    // higher rank: 2999 is still Default, 3000 is D.
    const Case cases[] = {
        {0, PlayerRank::Default}, {2999, PlayerRank::Default}, {3000, PlayerRank::D},
        {4999, PlayerRank::D},    {5000, PlayerRank::C},       {6999, PlayerRank::C},
        {7000, PlayerRank::B},    {8999, PlayerRank::B},       {9000, PlayerRank::A},
        {9999, PlayerRank::A},    {10000, PlayerRank::S},      {250000, PlayerRank::S},
    };
    for (const Case& c : cases) EXPECT_EQ(manager.RankForScore(c.score), c.rank) << c.score;
}

TEST_F(RankTest, BelowTheLowestThresholdTheRankStaysAndNothingIsAnnounced) {
    GameManager manager;
    int raised = 0;
    manager.onSetCurrentRank.AddListener([&] { ++raised; });
    GlobalVariables::score = 2999;
    manager.UpdateRank();
    EXPECT_EQ(manager.currentRank, PlayerRank::Default);
    EXPECT_EQ(raised, 0);
}

TEST_F(RankTest, AJumpPastSeveralRanksInOneUpdateAnnouncesOnce) {
    GameManager manager;
    int raised = 0;
    manager.onSetCurrentRank.AddListener([&] { ++raised; });
    GlobalVariables::score = 9500;
    manager.UpdateRank();
    EXPECT_EQ(manager.currentRank, PlayerRank::A);
    // prevRank has caught up with the new rank, so the repeated update at 9500 finds no change and
    // stays silent.
    EXPECT_EQ(manager.prevRank, PlayerRank::A);
    EXPECT_EQ(raised, 1);
    manager.UpdateRank();
    EXPECT_EQ(raised, 1);
    GlobalVariables::score = 10000;
    manager.UpdateRank();
    EXPECT_EQ(manager.currentRank, PlayerRank::S);
    // The count covers both changes: one for the jump to A, one for the step to S.
    EXPECT_EQ(raised, 2);
}
