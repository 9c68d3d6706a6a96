/*
 * Checks how the camera picks a zone, how far it may move inside it, where it aims, and how it
 * smooths and shakes. Zones are components on the camera's own object, next to the CameraFollow
 * that uses them. The earlier tests pass positions and view sizes straight to the zone and to
 * CameraFollow's static functions, so no frame has to run. The later ones add a CameraFollow and
 * mostly advance the engine in 0.02 s frames, because shakes and the missing-zone warning depend
 * on time or start-up.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/core/CameraZone.hpp"

using namespace game;
using engine::Vector2;
using gametest::GameTest;

namespace {

class CameraTest : public GameTest {
  protected:
    // Created on first use, so zones and CameraFollow end up on the same object whichever a test
    // adds first.
    engine::GameObject& cameraObject() {
        if (!camera_) {
            camera_ = &engine().CreateGameObject("Camera");
            camera_->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
        }
        return *camera_;
    }
    CameraZone& AddZone(Vector2 topLeft, Vector2 bottomRight, int priority = 0) {
        auto* z = cameraObject().AddComponent<CameraZone>();
        z->topLeft = topLeft;
        z->bottomRight = bottomRight;
        z->priority = priority;
        return *z;
    }
    std::vector<engine::Handle<CameraZone>> Zones() {
        std::vector<engine::Handle<CameraZone>> out;
        for (auto* z : cameraObject().GetComponents<CameraZone>()) out.push_back(engine::HandleOf(z));
        return out;
    }

  private:
    engine::GameObject* camera_ = nullptr;
};

}  // namespace

// The zones overlap from x 10 to 20, where the higher priority wins, and of two equal zones the
// one added first is chosen. Edges and corners belong to a zone, so {30, 0} is inside while {31,
// 5} gives null.
TEST_F(CameraTest, ZoneChoice) {
    CameraZone& low = AddZone({0, 10}, {20, 0}, 0);
    CameraZone& high = AddZone({10, 10}, {30, 0}, 1);
    CameraZone& sameAsHigh = AddZone({10, 10}, {30, 0}, 1);
    (void)sameAsHigh;
    struct Case {
        Vector2 p;
        CameraZone* expected;
    };
    const Case cases[] = {
        {{5, 5}, &low},         {{0, 0}, &low},         {{0, 10}, &low},
        {{15, 5}, &high},       {{10, 10}, &high},      {{30, 0}, &high},
        {{-0.01f, 5}, nullptr}, {{5, 10.01f}, nullptr}, {{31, 5}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraFollow::ChooseZone(Zones(), c.p), c.expected) << c.p.x << "," << c.p.y;
}

TEST_F(CameraTest, AllowedRange) {
    struct Case {
        Vector2 topLeft, bottomRight;
        bool lockH, lockV;
        Vector2 lockOffset;
        float w, h;
        CameraZone::Range expected;
    };
    // Half the view is kept inside each edge: with a 16 x 10 view, x runs from 0 + 8 to 100 - 8
    // and y from 0 + 5 to 20 - 5. lockToHorizontal pins y to the zone's middle plus the offset, 10
    // + 3 = 13, and lockToVertical pins x in the same way, 50 - 4 = 46.
    const Case cases[] = {
        {{0, 20}, {100, 0}, false, false, {0, 0}, 16, 10, {8, 92, 5, 15}},
        {{0, 20}, {100, 0}, true, false, {0, 3}, 16, 10, {8, 92, 13, 13}},
        {{0, 20}, {100, 0}, false, true, {-4, 0}, 16, 10, {46, 46, 5, 15}},
        {{0, 20}, {100, 0}, true, true, {1, 1}, 16, 10, {51, 51, 11, 11}},
        // Narrower than the view: the range is empty (min above max).
        {{0, 8}, {10, 0}, false, false, {0, 0}, 17.8f, 10, {8.9f, 1.1f, 5, 3}},
    };
    for (const Case& c : cases) {
        CameraZone& z = AddZone(c.topLeft, c.bottomRight);
        z.lockToHorizontal = c.lockH;
        z.lockToVertical = c.lockV;
        z.lockOffset = c.lockOffset;
        const CameraZone::Range r = z.AllowedRange(c.w, c.h);
        EXPECT_NEAR(r.minX, c.expected.minX, 1e-4f);
        EXPECT_NEAR(r.maxX, c.expected.maxX, 1e-4f);
        EXPECT_NEAR(r.minY, c.expected.minY, 1e-4f);
        EXPECT_NEAR(r.maxY, c.expected.maxY, 1e-4f);
    }
}

TEST_F(CameraTest, TargetsCentreClampLockAndLookUp) {
    CameraZone& wide = AddZone({0, 20}, {100, 0});
    // The player is beyond the range on both axes, so x 2 is raised to 8 and y 30 is lowered to
    // 15.
    CameraFollow::Target t = CameraFollow::TargetFor(wide, {2, 30}, 16, 10, false, 2);
    EXPECT_EQ(t.position, Vector2(8, 15));
    // Looking up adds 2 to the height, 10 + 2 = 12.
    t = CameraFollow::TargetFor(wide, {50, 10}, 16, 10, true, 2);
    EXPECT_EQ(t.position, Vector2(50, 12));

    // A zone 10 wide with a 17.8-wide view: the middle, whatever the player does.
    CameraZone& narrow = AddZone({0, 20}, {10, 0});
    for (float x : {-5.0f, 3.0f, 9.0f}) {
        t = CameraFollow::TargetFor(narrow, {x, 10}, 17.8f, 10, false, 2);
        EXPECT_FLOAT_EQ(t.position.x, 5.0f);
        EXPECT_TRUE(t.centredX);
    }

    CameraZone& locked = AddZone({0, 20}, {100, 0});
    locked.lockToHorizontal = true;
    locked.lockOffset = {0, -2};
    t = CameraFollow::TargetFor(locked, {50, 3}, 16, 10, true, 2);
    EXPECT_FLOAT_EQ(t.position.y, 10.0f);  // 10 - 2 + the look-up 2
    // Snapping holds the camera to the locked height of 10 - 2 = 8, which takes the look-up
    // distance away again.
    locked.snapToBounds = true;
    EXPECT_FLOAT_EQ(CameraFollow::SnapIntoZone(locked, t.position, t, 16, 10).y, 8.0f);

    CameraZone& shifted = AddZone({0, 20}, {100, 0});
    // The offset is measured in half views and subtracted: 50 - 0.5 x 8 = 46 and 10 + 1 x 5 = 15.
    shifted.cameraPosOffset = {0.5f, -1.0f};
    t = CameraFollow::TargetFor(shifted, {50, 10}, 16, 10, false, 2);
    EXPECT_EQ(t.position, Vector2(46, 15));
}

TEST_F(CameraTest, SmoothDampGoldenValuesOvershootAndZeroTime) {
    float c = 0.0f;
    float v = 0.0f;
    // Position and velocity after each of three steps. The velocity is passed by reference and
    // carries over, so every pair depends on the ones before it.
    const float expected[][2] = {
        {0.21051244f, 23.732091f}, {0.73340016f, 38.016820f}, {1.4359716f, 45.674818f}};
    for (const auto& e : expected) {
        c = CameraFollow::SmoothDamp(c, 10.0f, v, 0.15f, 1.0f / 60.0f);
        EXPECT_NEAR(c, e[0], 1e-4f);
        EXPECT_NEAR(v, e[1], 1e-3f);
    }
    // A step that would pass the goal stops on it.
    v = 1000.0f;
    // The speed must drop to 0 as well, or the next call would carry the camera beyond the goal.
    EXPECT_EQ(CameraFollow::SmoothDamp(9.9f, 10.0f, v, 0.15f, 0.1f), 10.0f);
    EXPECT_EQ(v, 0.0f);
    // The same towards a negative goal, because whether a step has passed the goal depends on the
    // direction of travel.
    v = -1000.0f;
    EXPECT_EQ(CameraFollow::SmoothDamp(-9.9f, -10.0f, v, 0.15f, 0.1f), -10.0f);
    EXPECT_EQ(v, 0.0f);
    // No time passes: nothing moves.
    v = 3.0f;
    // The velocity is kept too, so motion resumes where it left off when time runs again.
    EXPECT_EQ(CameraFollow::SmoothDamp(4.0f, 10.0f, v, 0.15f, 0.0f), 4.0f);
    EXPECT_EQ(v, 3.0f);
}

// The second shake starts while the camera is displaced. If it took that position as its rest, the
// camera would end up in the wrong place. The fixed seed makes the random offsets repeatable.
TEST_F(CameraTest, OverlappingShakesReturnToTheFirstRestPosition) {
    engine().random().Seed(7);
    AddZone({0, 20}, {100, 0});
    auto* follow = cameraObject().AddComponent<CameraFollow>();
    cameraObject().transform().SetPosition({3, 4, -10});
    const float dt = 0.02f;
    engine().RunFrames(1, dt);
    follow->ShakeCamera(0.5f, 1.0f, 1.0f, {1, 1, 0});
    engine().RunFrames(5, dt);  // 0.1 s later
    EXPECT_NE(cameraObject().transform().position(), engine::Vector3(3, 4, -10));
    follow->ShakeCamera(0.5f, 1.0f, 1.0f, {1, 1, 0});
    EXPECT_EQ(follow->ongoingShakes, 2);
    EXPECT_EQ(follow->originalPosition, engine::Vector3(3, 4, -10));
    // 29 frames after the first shake began, its 0.5 s are over, but the second runs until 0.6 s.
    // The camera may return only when the count reaches 0.
    engine().RunFrames(24, dt);  // 0.58 s after the first
    EXPECT_EQ(follow->ongoingShakes, 1);
    EXPECT_NE(cameraObject().transform().position(), engine::Vector3(3, 4, -10));
    engine().RunFrames(2, dt);  // 0.62 s
    EXPECT_EQ(follow->ongoingShakes, 0);
    EXPECT_EQ(cameraObject().transform().position(), engine::Vector3(3, 4, -10));
}

TEST_F(CameraTest, AShakeUnderTimeScaleZeroWaitsWithoutMoving) {
    AddZone({0, 20}, {100, 0});
    auto* follow = cameraObject().AddComponent<CameraFollow>();
    cameraObject().transform().SetPosition({3, 4, -10});
    engine().RunFrames(1, 0.02f);
    engine().time().SetTimeScale(0.0f);
    follow->ShakeCamera(0.1f, 1.0f, 1.0f, {1, 1, 0});
    // 1.2 s of frames, far more than the shake's 0.1 s, yet with time stopped it must neither end
    // nor move the camera.
    engine().RunFrames(60, 0.02f);
    EXPECT_EQ(cameraObject().transform().position(), engine::Vector3(3, 4, -10));
    EXPECT_EQ(follow->ongoingShakes, 1);
    engine().time().SetTimeScale(1.0f);
    // 0.14 s of running time, enough to finish the shake.
    engine().RunFrames(7, 0.02f);
    EXPECT_EQ(follow->ongoingShakes, 0);
    EXPECT_EQ(cameraObject().transform().position(), engine::Vector3(3, 4, -10));
}

// No frame runs after CameraFollow is added, so it has no current zone yet. The setters must cope
// with that and leave the zone on the camera unchanged.
TEST_F(CameraTest, LockSettersBeforeAnyZoneIsChosenDoNothing) {
    CameraZone& zone = AddZone({0, 20}, {100, 0});
    auto* follow = cameraObject().AddComponent<CameraFollow>();
    follow->SetLockOffsetX(3);
    follow->SetLockOffsetY(4);
    follow->SetLockedHorizontal(true);
    follow->SetLockedVertical(true);
    EXPECT_EQ(zone.lockOffset, Vector2(0, 0));
    EXPECT_FALSE(zone.lockToHorizontal);
    EXPECT_FALSE(zone.lockToVertical);
    EXPECT_EQ(follow->GetLockOffset(), Vector2(0, 0));
}

TEST_F(CameraTest, NoZonesWarnsAndTheCameraStays) {
    // Capturing starts before the component exists, so a warning given at start-up is not missed.
    engine::LogCapture log;
    cameraObject().AddComponent<CameraFollow>();
    cameraObject().transform().SetPosition({1, 2, -10});
    engine().RunFrames(3, 0.02f);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "No CameraZones found on camera. You should add at least one CameraZone to the camera."));
    EXPECT_EQ(cameraObject().transform().position(), engine::Vector3(1, 2, -10));
}
