#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"

using namespace game;
using engine::Vector2;
using playertest::PlayerLevelTest;

namespace {

class PlayerMoveTest : public PlayerLevelTest {
  protected:
    // On the long flat runway, standing still.
    void StandOnRunway(float x = -100.0f) {
        Spawn({x, 0.6f});
        ASSERT_TRUE(Settle());
    }
};

}  // namespace

TEST_F(PlayerMoveTest, WalkingAcceleratesAtItsForceAndHoldsNearTheWalkingCap) {
    StandOnRunway();
    Press("rightArrow");
    Steps(11);                               // the first step after the press only reads the key
    EXPECT_NEAR(velocity().x, 2.0f, 1e-3f);  // 10 per second for 0.2 s
    Steps(100);
    float low = 100.0f;
    float high = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        low = std::min(low, velocity().x);
        high = std::max(high, velocity().x);
    }
    // Over the cap the ground brakes it back; under it the walking force pushes again.
    EXPECT_GE(low, 7.0f - 1e-3f);
    EXPECT_LE(high, 7.2f + 1e-3f);
    EXPECT_TRUE(player().facingRight);
    EXPECT_TRUE(player().isMoving());
}

TEST_F(PlayerMoveTest, RunningIsCappedAtTheRunningSpeed) {
    StandOnRunway();
    Press("leftShift");
    Press("leftArrow");
    Steps(60);
    // The step caps the speed; the running force of that step still acts in the world step after it.
    float capped = 0.0f;
    OnStep([&] { capped = velocity().x; });
    Steps(30);
    EXPECT_NEAR(capped, -10.0f, 1e-4f);
    EXPECT_NEAR(velocity().x, -10.0f - 20.0f * kStep, 1e-4f);
    EXPECT_FALSE(player().facingRight);
    // Walking left reads as not moving.
    EXPECT_FALSE(player().isMoving());
}

TEST_F(PlayerMoveTest, OverTheWalkingCapInputAlongTheMotionBrakesOnTheGroundOnly) {
    // In the air at 9 with input along the motion: no force, the speed stays.
    Spawn({-100.0f, 30.0f});
    Press("rightArrow");
    Steps(3);
    ASSERT_FALSE(player().onGround);
    body().SetVelocity({9.0f, velocity().y});
    Steps(5);
    EXPECT_NEAR(velocity().x, 9.0f, 1e-4f);

    // On the ground: a braking force of 5 pulls it back toward the walking cap of 7.
    ASSERT_TRUE(Settle(400));
    body().SetVelocity({9.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(velocity().x, 9.0f - 5.0f * kStep, 1e-4f);
    Steps(30);
    EXPECT_NEAR(velocity().x, 7.1f, 0.11f);
}

TEST_F(PlayerMoveTest, GroundDragWithoutInputFollowsTheSpeedAndFacing) {
    StandOnRunway();
    struct Case {
        float speed;
        bool facingRight;
        float drag;
    };
    const Case cases[] = {
        {2.0f, true, 4.0f},   // 8 / s
        {2.0f, false, 6.0f},  // facing against the motion: x 1.5
        {6.0f, true, 1.5f},   // from 5 on
        {0.3f, true, 1e8f},   // below 0.5: a stop
    };
    for (const Case& c : cases) {
        player().FlipTo(c.facingRight);
        float drag = -1.0f;
        OnStep([&] { drag = body().drag(); });
        body().SetVelocity({c.speed, 0.0f});
        Steps(1);
        EXPECT_NEAR(drag, c.drag, c.drag * 1e-5f) << c.speed << " " << c.facingRight;
    }
    OnStep({});
    // Standing still with no input: stopped within one step.
    body().SetVelocity({0.3f, 0.0f});
    Steps(1);
    EXPECT_NEAR(velocity().x, 0.0f, 1e-5f);
}
