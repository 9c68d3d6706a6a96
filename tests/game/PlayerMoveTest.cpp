#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "game/level/MovingPlatform.hpp"
#include "game/physics/ObjectPhysics.hpp"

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

TEST_F(PlayerMoveTest, ReversingFastOnTheGroundSkidsWithTheSlowTurnUntilTheMotionHasTurned) {
    StandOnRunway();
    Press("leftShift");
    Press("rightArrow");
    Steps(5);
    Release("rightArrow");
    Press("leftArrow");
    Steps(1);  // the physics step reads the input copied by the frame before it
    body().SetVelocity({9.5f, 0.0f});
    Steps(1);
    EXPECT_TRUE(player().maxSpeedSkidding);
    EXPECT_FALSE(player().facingRight);
    // Turn factor 0.7 on the run force of 20; the braking drag is 1.5 times 1.5 against the facing.
    EXPECT_NEAR(velocity().x, (9.5f - 0.7f * 20.0f * kStep) / (1.0f + kStep * 2.25f), 1e-3f);
    int steps = 0;
    while (velocity().x > 0.0f && steps < 200) {
        EXPECT_TRUE(player().maxSpeedSkidding);
        Steps(1);
        ++steps;
    }
    Steps(1);
    EXPECT_FALSE(player().maxSpeedSkidding);
}

TEST_F(PlayerMoveTest, ReversingBelowNinetyPercentOfTheRunCapDoesNotSkid) {
    StandOnRunway();
    Press("rightArrow");
    Steps(5);
    Release("rightArrow");
    Press("leftArrow");
    Steps(1);
    body().SetVelocity({8.9f, 0.0f});
    Steps(1);
    EXPECT_FALSE(player().maxSpeedSkidding);
}

TEST_F(PlayerMoveTest, RunningOntoASlopeCarriesTheSpeedAlongIt) {
    Spawn({126.0f, 0.6f});
    ASSERT_TRUE(Settle());
    struct Seen {
        float speedBefore;
        float angle;
        Vector2 after;
    };
    std::vector<Seen> seen;
    float speedBefore = 0.0f;
    BeforeStep([&] { speedBefore = velocity().magnitude(); });
    OnStep([&] { seen.push_back({speedBefore, player().floorAngle, velocity()}); });
    Press("leftShift");
    Press("rightArrow");
    Steps(150);
    size_t first = 0;
    while (first < seen.size() && seen[first].angle == 0.0f) ++first;
    ASSERT_LT(first, seen.size());
    const Seen& onSlope = seen[first];
    // The whole speed goes along the slope, not only its horizontal part.
    EXPECT_NEAR(onSlope.after.magnitude(), std::min(onSlope.speedBefore, 10.0f), 1e-3f);
    EXPECT_NEAR(std::atan2(onSlope.after.y, onSlope.after.x), 30.0f * engine::Mathf::Deg2Rad, 1e-4f);
    EXPECT_GT(onSlope.after.magnitude(), 5.0f);
    EXPECT_GT(position().y, 5.0f);  // it went on up the slope
    EXPECT_TRUE(player().onGround);
}

TEST_F(PlayerMoveTest, LandingOnASlopeTurnsTheHorizontalSpeedAlongIt) {
    Spawn({150.0f, 12.0f});
    Steps(2);
    std::vector<std::pair<bool, Vector2>> seen;
    OnStep([&] { seen.emplace_back(player().onGround, velocity()); });
    for (int i = 0; i < 200 && !player().onGround; ++i) {
        body().SetVelocity({4.0f, velocity().y});
        Steps(1);
    }
    ASSERT_TRUE(player().onGround);
    const float rad = 30.0f * engine::Mathf::Deg2Rad;
    EXPECT_NEAR(seen.back().second.x, 4.0f * std::cos(rad), 1e-3f);
    EXPECT_NEAR(seen.back().second.y, 4.0f * std::sin(rad), 1e-3f);
    EXPECT_FLOAT_EQ(player().floorAngle, 30.0f);
}

TEST_F(PlayerMoveTest, APlayerOnAPlatformRidesItAndIsSnappedOnlyWhenItLands) {
    engine::GameObject* platform = engine().Find("Platform");
    ASSERT_NE(platform, nullptr);
    Spawn({270.0f, 5.0f});
    int landings = 0;
    bool wasOn = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        if (player().onMovingPlatform && !wasOn) ++landings;
        wasOn = player().onMovingPlatform;
    }
    EXPECT_EQ(landings, 1);
    ASSERT_EQ(player().transform().parent(), &platform->transform());
    const float offset = position().x - platform->transform().position().x;
    const float height = position().y;
    Steps(40);
    EXPECT_NEAR(position().x - platform->transform().position().x, offset, 1e-3f);
    EXPECT_NEAR(position().y, height, 0.02f);
    EXPECT_NEAR(velocity().x, 0.0f, 1e-4f);
}

TEST_F(PlayerMoveTest, JumpingOffAPlatformAddsItsVelocityOnceUnlessSwitchedOff) {
    for (const bool momentum : {true, false}) {
        SCOPED_TRACE(momentum);
        ASSERT_TRUE(engine().LoadSceneNow(std::string(PIMBO_FIXTURES_DIR) + "/player/PlayerLevel.json"));
        Spawn({270.0f, 5.0f});
        Steps(60);
        ASSERT_TRUE(player().onMovingPlatform);
        auto* platform = engine().Find("Platform")->GetComponent<MovingPlatform>();
        ASSERT_NEAR(platform->velocity().x, 2.0f, 1e-4f);
        player().doMovingPlatformMomentum = momentum;
        Press("space");
        Steps(1);
        Release("space");
        Steps(1);
        EXPECT_EQ(player().transform().parent(), nullptr);
        EXPECT_FALSE(player().onMovingPlatform);
        EXPECT_NEAR(velocity().x, momentum ? 2.0f : 0.0f, 1e-4f);
        Steps(10);
        EXPECT_NEAR(velocity().x, momentum ? 2.0f : 0.0f, 1e-4f);
    }
}

TEST_F(PlayerMoveTest, ABeltCarriesItsRiderAndWalkingOffOntoGroundAddsItsVelocity) {
    Spawn({329.0f, 2.0f});
    ASSERT_TRUE(Settle());
    engine::GameObject* belt = engine().Find("Belt");
    ASSERT_EQ(player().transform().parent(), &belt->transform());
    const float x0 = position().x;
    Steps(25);
    EXPECT_NEAR(position().x - x0, 3.0f * 25 * kStep, 0.02f);
    EXPECT_NEAR(belt->transform().position().x, 330.0f, 1e-5f);

    // Carried off its right end onto the floor beside it: ordinary ground ends the ride with the belt's push.
    float vxWhenLeft = 0.0f;
    bool left = false;
    OnStep([&] {
        if (!left && player().transform().parent() == nullptr) {
            left = true;
            vxWhenLeft = velocity().x;
        }
    });
    Press("rightArrow");
    Steps(1);
    Release("rightArrow");
    for (int i = 0; i < 200 && !left; ++i) Steps(1);
    ASSERT_TRUE(left);
    EXPECT_TRUE(player().onGround);
    EXPECT_GT(vxWhenLeft, 3.0f - 1e-3f);
}

TEST_F(PlayerMoveTest, RisingPastACeilingEdgeSlidesTheHeadAroundIt) {
    struct Case {
        float x;
        bool corrected;
        float expectedX;
        const char* line;
    };
    // The ceilings end at x = 90 (on the left of the head) and begin at x = 110 (on its right); half width
    // 0.35.
    const Case cases[] = {
        {90.30f, true, 90.0f + 1.2f * 0.35f, "CORNER CORRECTION ACTIVE LEFT"},  // overlap 0.05
        {90.20f, false, 90.20f, "CORNER CORRECTION ACTIVE LEFT"},               // overlap 0.15
        {109.70f, true, 110.0f - 1.2f * 0.35f, "CORNER CORRECTION ACTIVE RIGHT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ASSERT_TRUE(engine().LoadSceneNow(std::string(PIMBO_FIXTURES_DIR) + "/player/PlayerLevel.json"));
        log().Clear();
        Spawn({c.x, 0.6f});
        ASSERT_TRUE(Settle());
        Press("space");
        float top = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Steps(1);
            top = std::max(top, position().y);
        }
        EXPECT_EQ(log().Count(c.line), c.corrected ? 1 : 0);
        EXPECT_NEAR(position().x, c.expectedX, 1e-3f);
        if (c.corrected) {
            EXPECT_GT(top, 4.0f);  // past the ceiling
        } else {
            EXPECT_LT(top, 3.0f);  // bumped its head
        }
        Release("space");
        Steps(1);
    }
}

TEST_F(PlayerMoveTest, PushingDrivesAtThePushingSpeedAndTheGroundTestIgnoresThePushedBody) {
    StandOnRunway();
    float vx = 0.0f;
    OnStep([&] { vx = velocity().x; });
    player().StartPushing(nullptr, 2.5f);
    Press("rightArrow");
    Steps(5);
    EXPECT_NEAR(vx, 2.5f, 1e-5f);
    EXPECT_FLOAT_EQ(body().drag(), 0.0f);
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.0f);
    EXPECT_TRUE(player().GetComponent<engine::Animator>()->GetBool("isPushing"));
    player().StopPushing();
    EXPECT_FALSE(player().pushing);
    EXPECT_FLOAT_EQ(player().pushingSpeed, 2.5f);
    Release("rightArrow");

    // Standing on a body it pushes, the player finds no ground under it.
    engine::GameObject& crate = engine().CreateGameObject("Crate");
    crate.SetLayer(engine().layers().NameToLayer("Ground"));
    crate.transform().SetPosition({-80.0f, 0.5f, 0.0f});
    crate.AddComponent<engine::BoxCollider2D>();
    auto* body = crate.AddComponent<ObjectPhysics>();
    body->movement = ObjectPhysics::ObjectMovement::still;
    player().transform().SetPosition({-80.0f, 1.6f, 0.0f});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(player().onGround);
    player().StartPushing(body, 0.0f);
    Steps(1);
    EXPECT_FALSE(player().onGround);
    EXPECT_FALSE(player().CheckGround());
}
