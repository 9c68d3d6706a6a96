/*
 * Checks a platform that is solid from one side only, by sending a unit box at it from above and
 * from below. The fixture builds the platform with its effector, and each test drops or throws a
 * body and then reads its position and contact log. The platform's top is at 0.25 and the body's
 * half height is 0.5, so a landed body rests at 0.75.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/PlatformEffector2D.hpp"

using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

struct OneWay : ::testing::Test {
    Engine e;
    // Members are initialised in the order they are declared, so the engine must come before the
    // platform and the platform before its effector.
    GameObject& platform = MakeBox(e, "Platform", {0.0f, 0.0f}, {3.0f, 0.5f}, std::nullopt);
    PlatformEffector2D& effector = *platform.AddComponent<PlatformEffector2D>();  // solid from above

    GameObject& Body(float y, float vy) {
        GameObject& go = MakeBox(e, "Body", {0.0f, y}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, false, 1.0f);
        go.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, vy});
        return go;
    }
};

}  // namespace

TEST_F(OneWay, FromAboveTheBodyLands) {
    GameObject& body = Body(2.0f, 0.0f);
    e.RunFrames(60, kStep);
    EXPECT_NEAR(body.transform().position().y, 0.75f, 0.02f);
    EXPECT_EQ(LogOf(body).Count("collision-enter"), 1);
    EXPECT_GT(ImpulseUp(LogOf(body).Last("collision-stay")->contacts), 0.0f);
}

TEST_F(OneWay, FromBelowTheBodyPassesThroughAndLandsOnTop) {
    // At 8 u/s under gravity 9.81 the body rises about 3.2 units, well clear of the platform,
    // before it falls back.
    GameObject& body = Body(-1.2f, 8.0f);
    auto* rb = body.GetComponent<Rigidbody2D>();
    while (rb->velocity().y > 0.0f) e.Frame(kStep);
    EXPECT_GT(body.transform().position().y, 1.0f);  // went up through it
    EXPECT_EQ(LogOf(body).Count("collision-enter"), 0);
    EXPECT_EQ(LogOf(platform).Count("collision-enter"), 0);
    e.RunFrames(100, kStep);
    EXPECT_NEAR(body.transform().position().y, 0.75f, 0.02f);  // and came down on it
    EXPECT_EQ(LogOf(body).Count("collision-enter"), 1);
}

TEST_F(OneWay, TheSolidSideFollowsTheRotationalOffset) {
    effector.SetRotationalOffset(180.0f);  // solid from below, like an invisible block
    GameObject& below = Body(-1.2f, 8.0f);
    below.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    e.RunFrames(10, kStep);
    // Unblocked, ten steps at 8 u/s would carry it 1.6 units up to 0.4. Stopped by the underside
    // at -0.25, its centre stays near -0.75.
    EXPECT_LT(below.transform().position().y, -0.7f);
    EXPECT_LT(ImpulseUp(LogOf(below).Last("collision-enter")->contacts), 0.0f);  // a head hit
}

TEST_F(OneWay, OneWayModeOffMakesAnOrdinarySolid) {
    effector.SetUseOneWay(false);
    GameObject& body = Body(-1.2f, 8.0f);
    e.RunFrames(10, kStep);
    EXPECT_LT(body.transform().position().y, -0.7f);
    EXPECT_EQ(LogOf(body).Count("collision-enter"), 1);
    // Rays see the platform either way.
    effector.SetUseOneWay(true);
    EXPECT_TRUE(e.Module<PhysicsWorld>().Raycast({0.0f, -0.5f}, {0.0f, 1.0f}, 1.0f));
}
