/*
 * Drives moving platforms and conveyor belts through counted frames of a test engine and checks
 * where they and their riders end up. The fixture builds a platform from a start position and a
 * list of waypoints, then advances time in fixed steps, so an expected position is speed times
 * step length times frames. Faulty setups are checked through captured log text as well as through
 * the motion.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "game/level/ConveyorBelt.hpp"
#include "game/level/MovingPlatform.hpp"

using namespace game;
using engine::Vector2;
using engine::Vector3;
using gametest::GameTest;

namespace {

// Seconds per frame: a speed of 2 moves a platform 0.04 in one step, and 50 steps make one second.
constexpr float kStep = 0.02f;

class PlatformTest : public GameTest {
  protected:
    // The engine creates and holds the waypoint object; the platform built below keeps only a
    // handle to it.
    engine::GameObject& Point(Vector3 at) {
        engine::GameObject& go = engine().CreateGameObject("Point");
        go.transform().SetPosition(at);
        return go;
    }
    // No frame runs in here, so a test can still change the returned platform, for example its
    // point list, before the platform's first update.
    MovingPlatform& Platform(Vector3 start, std::vector<Vector3> points, float speed, float waitTime) {
        engine::GameObject& go = engine().CreateGameObject("Platform");
        go.SetTag("MovingPlatform");
        go.transform().SetPosition(start);
        auto* platform = go.AddComponent<MovingPlatform>();
        for (Vector3 p : points) platform->points.push_back(engine::HandleOf(&Point(p)));
        platform->speed = speed;
        platform->waitTime = waitTime;
        return *platform;
    }
    void Steps(int n) { engine().RunFrames(n, kStep); }
};

}  // namespace

// The first leg is 2 units at 0.04 a frame, so 50 frames; the rest of 0.5 s is 25 more. The test
// looks just after each of these marks instead of exactly on them.
TEST_F(PlatformTest, TravelsAtItsSpeedAndRestsAtEachWaypoint) {
    MovingPlatform& p = Platform({1, 0, 0}, {{3, 0, 0}, {3, 2, 0}}, 2.0f, 0.5f);
    Steps(1);
    // First frame: nextPoint is still the zero vector, so the platform reads waypoint 0 and moves 0.04.
    EXPECT_NEAR(p.transform().position().x, 1.04f, 1e-4f);
    EXPECT_NEAR(p.velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.velocity().y, 0.0f, 1e-4f);
    Steps(49);  // 1 s: arrives at (3, 0)
    EXPECT_NEAR(p.transform().position().x, 3.0f, 1e-4f);
    Steps(2);
    EXPECT_TRUE(p.isWaiting);
    EXPECT_EQ(p.velocity(), Vector2::zero());
    Steps(26);  // the rest of 0.5 s is over: heading up
    EXPECT_FALSE(p.isWaiting);
    EXPECT_EQ(p.nextPointNum, 1);
    EXPECT_NEAR(p.velocity().y, 2.0f, 1e-3f);
    // Taken with the y check, this bounds the whole vector, so a sideways speed left over from the
    // first leg would fail it.
    EXPECT_LE(p.velocity().magnitude(), 2.0f + 1e-4f);
}

TEST_F(PlatformTest, OneWaypointIsReachedAndThenRestedOnForGood) {
    MovingPlatform& p = Platform({0, 1, 0}, {{2, 1, 0}}, 4.0f, 0.1f);
    // The way takes 25 frames at 0.08 each and the rest 5, so about 70 frames remain in which the
    // platform must not set off again or raise its index.
    Steps(100);
    EXPECT_NEAR(p.transform().position().x, 2.0f, 1e-4f);
    EXPECT_EQ(p.nextPointNum, 0);
    EXPECT_EQ(p.velocity(), Vector2::zero());
}

// The target starts out as the zero vector, so a platform placed at the origin matches it before
// waypoint 0 has been read. It rests there and then goes to index 1, never visiting (5, 0).
TEST_F(PlatformTest, StartingAtTheOriginCountsAsArrivedAndHeadsForWaypointOneAfterTheRest) {
    MovingPlatform& p = Platform({0, 0, 0}, {{5, 0, 0}, {0, 5, 0}}, 1.0f, 0.2f);
    Steps(1);
    EXPECT_TRUE(p.isWaiting);
    EXPECT_EQ(p.transform().position(), Vector3::zero());
    // The rest of 0.2 s lasts 10 frames; 12 leave a small margin.
    Steps(12);
    EXPECT_FALSE(p.isWaiting);
    EXPECT_EQ(p.nextPointNum, 1);
    Steps(5);
    EXPECT_GT(p.transform().position().y, 0.0f);
    EXPECT_NEAR(p.transform().position().x, 0.0f, 1e-5f);
}

TEST_F(PlatformTest, AnEmptyWaypointIsReportedAndPassedOver) {
    engine::LogCapture log;
    MovingPlatform& p = Platform({1, 0, 0}, {{4, 0, 0}}, 1.0f, 0.0f);
    // A default handle refers to no object. Inserting it in front moves the real waypoint to index
    // 1, which is the index expected below.
    p.points.insert(p.points.begin(), engine::Handle<engine::GameObject>());
    Steps(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "waypoint 0 of points is missing"));
    EXPECT_EQ(p.nextPointNum, 1);
    EXPECT_GT(p.transform().position().x, 1.0f);
}

TEST_F(PlatformTest, BeltVelocityFollowsItsDirection) {
    auto* belt = engine().CreateGameObject("Belt").AddComponent<ConveyorBelt>();
    belt->speed = 3.0f;
    belt->direction = ConveyorBelt::ConveyorDirection::Left;
    // No frame has run, so the velocity has to follow from the current speed and direction alone.
    EXPECT_EQ(belt->velocity(), Vector2(-3.0f, 0.0f));
    belt->direction = ConveyorBelt::ConveyorDirection::Right;
    EXPECT_EQ(belt->velocity(), Vector2(3.0f, 0.0f));
}

TEST_F(PlatformTest, BeltCarriesOnlyAPlayerThatRidesItAndStaysInPlace) {
    engine::GameObject& beltObject = engine().CreateGameObject("Belt");
    beltObject.transform().SetPosition({10, 0, 0});
    auto* belt = beltObject.AddComponent<ConveyorBelt>();
    belt->speed = 2.0f;
    belt->direction = ConveyorBelt::ConveyorDirection::Right;
    engine::GameObject& player = engine().CreateGameObject("Player");
    player.SetTag("Player");
    player.transform().SetPosition({10, 1, 0});

    // The player is above the belt but not its child, and being near is not enough to be carried.
    Steps(10);
    EXPECT_NEAR(player.transform().position().x, 10.0f, 1e-5f);

    // Riding means being a child of the belt's transform. Ten frames at 2 units a second move the
    // rider 0.4, from 10 to 10.4, while the belt itself stays at 10.
    player.transform().SetParent(&beltObject.transform());
    Steps(10);
    EXPECT_NEAR(player.transform().position().x, 10.4f, 1e-4f);
    EXPECT_NEAR(beltObject.transform().position().x, 10.0f, 1e-5f);
    EXPECT_EQ(player.transform().parent(), &beltObject.transform());
}

TEST_F(PlatformTest, APlatformWithoutWaypointsIsReportedOnceAndStays) {
    engine::LogCapture log;
    MovingPlatform& p = Platform({3, 4, 0}, {}, 2.0f, 0.0f);
    Steps(20);
    // Twenty frames ran, so a message written on each update would be counted more than once.
    EXPECT_EQ(log.Count("points has no waypoint"), 1);
    EXPECT_EQ(log.Count("of points is missing"), 0);
    EXPECT_EQ(p.transform().position(), Vector3(3, 4, 0));
}
