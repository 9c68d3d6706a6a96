/*
 * Takes single physics bodies through their life: moving in the different update modes, being
 * knocked away, carried, dropped, thrown and landing. Each test builds its scene in code with the
 * helpers of the shared body fixture, advances the engine by frames or physics steps, and then
 * reads the body's public state, transform and collider. Where the exact moment of a contact would
 * blur the result, the trigger handler is called by hand instead. The tests with thrown bodies
 * create a manager first and check GlobalVariables::score, which adds up within a test, so their
 * expected numbers are running totals.
 */
#include <gtest/gtest.h>

#include <optional>

#include "BodyTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "game/enemies/EnemyAI.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using gametest::BodyTest;
using State = ObjectPhysics::ObjectState;
using Update = ObjectPhysics::UpdateType;
using KnockType = ObjectPhysics::KnockAwayType;

namespace {

class BodyLifecycleTest : public BodyTest {
  protected:
    // The tests that count points call this before the first hit; the totals they expect start
    // from zero. The engine keeps the object, so callers may ignore the returned reference.
    GameManager& Manager() {
        GameObject& go = engine().CreateGameObject("GameManager");
        return *go.AddComponent<GameManager>();
    }
};

}  // namespace

TEST_F(BodyLifecycleTest, RealVelocityIsTheSignedFormOfSpeedAndDirection) {
    struct Case {
        Vector2 written;
        Vector2 velocity;
        bool movingLeft;
    };
    // The horizontal sign moves into movingLeft and velocity.x keeps the size: writing (-3, 4)
    // stores (3, 4) with movingLeft true, and realVelocity() puts the minus back. Zero counts as
    // not left. The cases share one body, so the second also shows that a flag left true by the
    // first is cleared.
    const Case cases[] = {{{-3, 4}, {3, 4}, true}, {{3, -1}, {3, -1}, false}, {{0, 2}, {0, 2}, false}};
    ObjectPhysics& body = Body({0, 0});
    for (const Case& c : cases) {
        body.SetRealVelocity(c.written);
        EXPECT_EQ(body.velocity, c.velocity);
        EXPECT_EQ(body.movingLeft, c.movingLeft);
        EXPECT_EQ(body.realVelocity(), c.written);
    }
}

TEST_F(BodyLifecycleTest, EveryFrameBodySkipsItsFirstFrameAndStandsStillInAFrameOverATenthOfASecond) {
    ObjectPhysics& body = Body({0, 5});
    body.updateType = Update::EveryFrame;
    // The wall stands to the right, so the body must face right to have it on its leading side.
    body.movingLeft = false;
    // A wall touching its leading side: the long frame casts rays of length zero.
    Box("Wall", {1.0f, 5.0f}, {1.0f, 1.0f});
    // This frame does no more than clear firstframe; the second one is the first to run a real
    // step.
    engine().Frame(1.0f / 60.0f);
    EXPECT_EQ(Pos(body), Vector3(0, 5, 0));
    EXPECT_FALSE(body.firstframe);
    engine().Frame(1.0f / 60.0f);
    EXPECT_NEAR(Pos(body).y, 5.0f, 1e-6f);  // no vertical speed yet in its first step
    // The step moves the body with its old speed and adds gravity afterwards, which is why the
    // height is unchanged while the velocity already points down.
    EXPECT_LT(body.velocity.y, 0.0f);
    const Vector3 before = Pos(body);
    const Vector2 velocity = body.velocity;
    engine().time().SetMaxFixedStepsPerFrame(10);  // so the engine keeps the whole 0.15 s frame
    engine().Frame(0.15f);
    // 0.15 s is above the limit of 0.1 s, so the step runs with a time of zero: nothing is added
    // to the position, and gravity adds nothing to the velocity either.
    EXPECT_FLOAT_EQ(body.adjDeltaTime, 0.0f);
    EXPECT_EQ(Pos(body), before);
    EXPECT_EQ(body.velocity, velocity);
}

TEST_F(BodyLifecycleTest, RigidbodyUpdateWithoutABodyWarnsOnceAndStepsLikeEveryPhysicsUpdate) {
    engine::LogCapture log;
    ObjectPhysics& plain = BareBody({0, 5}, "Plain");
    ObjectPhysics& asked = BareBody({10, 5}, "Asked");
    asked.updateType = Update::Rigidbody;
    // Both bodies fall freely from the same height, 10 apart, so taking that offset away must give
    // exactly equal positions after each step, including the one in which the mode is replaced.
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        EXPECT_EQ(Pos(asked) - Vector3(10, 0, 0), Pos(plain));
    }
    EXPECT_EQ(asked.updateType, Update::EveryPhysicsUpdate);
    // The mode is rewritten when the warning is given, so the remaining steps no longer meet the
    // condition and the count stays at one.
    EXPECT_EQ(log.Count("UpdateType.Rigidbody"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UpdateType.EveryPhysicsUpdate for Asked"));
}

TEST_F(BodyLifecycleTest, RigidbodyUpdateMovesThroughTheBodyLikeTheTransformDoes) {
    engine::LogCapture log;
    Floor(-20.0f, 20.0f);
    ObjectPhysics& plain = Body({0, 3}, {1, 1}, kEnemy, "Plain");
    ObjectPhysics& moved = Body({10, 3}, {1, 1}, kEnemy, "Moved");
    moved.updateType = Update::Rigidbody;
    // Turning around the centre cannot be combined with moving through the rigidbody, so this body
    // is expected to change its mode while its neighbour keeps the one it asked for.
    ObjectPhysics& spun = Body({-10, 3}, {1, 1}, kEnemy, "Spun");
    spun.updateType = Update::Rigidbody;
    spun.rotateAroundCenter = true;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        // Here a small tolerance is allowed, because one position passes through the rigidbody and
        // the other is written to the transform. The 60 steps cover the fall from 3 and the
        // landing on the floor.
        EXPECT_NEAR(Pos(moved).x - 10.0f, Pos(plain).x, 1e-4f);
        EXPECT_NEAR(Pos(moved).y, Pos(plain).y, 1e-4f);
    }
    EXPECT_EQ(moved.updateType, Update::Rigidbody);
    EXPECT_EQ(moved.objectState, State::grounded);
    EXPECT_EQ(spun.updateType, Update::EveryPhysicsUpdate);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Rotate around center is not supported with UpdateType.Rigidbody. Changing to "
                             "UpdateType.EveryPhysicsUpdate for Spun"));
}

TEST_F(BodyLifecycleTest, KnockAwayFlingsOnceAwayFromTheAttackerWithTheColliderOff) {
    // A body can be flung just once, so each direction needs a new one.
    for (const bool attackerOnTheRight : {true, false}) {
        ObjectPhysics& body = Body({0, 0});
        body.knockAwayType = KnockType::rotate;
        Steps(1);
        // The tilt is there to show that the fling first turns the body upright; the spin then
        // starts from zero.
        body.transform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
        // The empty look keeps the knockAwayType set above, and the given vector replaces the
        // body's own fling speed. That speed is unsigned: (3, 7) is stored for both directions,
        // and movingLeft alone says which way it goes.
        body.KnockAway(attackerOnTheRight, true, std::nullopt, Vector2{3, 7});
        EXPECT_EQ(body.objectState, State::knockedAway);
        EXPECT_EQ(body.velocity, Vector2(3, 7));
        EXPECT_EQ(body.movingLeft, attackerOnTheRight);
        EXPECT_FALSE(body.OwnCollider()->enabled());
        EXPECT_NEAR(body.transform().eulerAngles().z, 0.0f, 1e-4f);
        // A second fling changes nothing.
        body.KnockAway(!attackerOnTheRight, true, KnockType::flip, Vector2{9, 9});
        // The second call differed in direction, look and speed, so these three checks would each
        // catch a part of it that got through.
        EXPECT_EQ(body.velocity, Vector2(3, 7));
        EXPECT_EQ(body.movingLeft, attackerOnTheRight);
        EXPECT_EQ(body.knockAwayType, KnockType::rotate);
        Steps(10);
        EXPECT_EQ(Pos(body).x < 0.0f, attackerOnTheRight);
        EXPECT_GT(Pos(body).y, 0.0f);
        EXPECT_GT(body.transform().eulerAngles().z, 0.0f);  // spinning
        // The next round puts its body at the same spot, so the old one has to go first.
        engine().Destroy(body.gameObject());
        Steps(1);
    }
}

TEST_F(BodyLifecycleTest, CarriedBodyHangsAtTheHoldPointAndFallsFromWhereItIsDropped) {
    Floor(-20.0f, 20.0f);
    GameObject& holder = engine().CreateGameObject("Holder");
    holder.transform().SetPosition({0, 3, 0});
    GameObject& hold = engine().CreateGameObject("HoldPoint", &holder.transform());
    hold.transform().SetLocalPosition({0.5f, 0.5f, 0});
    ObjectPhysics& body = Body({4, 0.5f});
    body.carryable = true;
    Steps(2);
    // The parent is set before getCarried, which then draws the body onto it: the hold point is
    // the local origin, so local position zero means hanging exactly there.
    body.transform().SetParent(&hold.transform(), true);
    body.getCarried();
    EXPECT_FALSE(body.OwnCollider()->enabled());
    for (int i = 0; i < 20; ++i) {
        holder.transform().Translate({0.05f, 0, 0});
        Steps(1);
        EXPECT_EQ(body.transform().localPosition(), Vector3::zero());
    }
    // The holder moved 20 times 0.05, which is 1, and the hold point sits 0.5 to its right, giving
    // 1.5.
    EXPECT_NEAR(Pos(body).x, 1.5f, 1e-4f);
    // Unparenting keeps the world position, so the fall begins at the hold point and not at the
    // place where the body was picked up.
    body.transform().SetParent(nullptr, true);
    body.getDropped(true);
    EXPECT_TRUE(body.OwnCollider()->enabled());
    EXPECT_EQ(body.objectState, State::falling);
    EXPECT_EQ(body.velocity, Vector2::zero());
    EXPECT_TRUE(body.movingLeft);
    Steps(60);
    EXPECT_NEAR(Pos(body).x, 1.5f, 1e-4f);  // no speed after a drop
    EXPECT_NEAR(Pos(body).y, 0.5f, 1e-4f);
    EXPECT_EQ(body.objectState, State::grounded);
}

TEST_F(BodyLifecycleTest, ThrownBodyTouchingAnEnemyWithoutEnemyBehaviourStillScores) {
    Manager();
    Box("Statue", {3, 3.5f}, {1, 1}, kEnemy, "Enemy", true);
    ObjectPhysics& thrown = Body({0, 3}, {1, 1}, kGround, "Thrown");
    // With both masks at zero no wall or floor can end the flight before the statue is reached.
    thrown.wallMask = 0;
    thrown.floorMask = 0;
    Steps(1);
    thrown.GetThrown(true);
    EXPECT_TRUE(thrown.hasBeenThrown);
    // Passing true throws to the right, so movingLeft turns false.
    EXPECT_FALSE(thrown.movingLeft);
    EXPECT_EQ(thrown.velocity, thrown.throwVelocity);
    Steps(20);
    // Exactly 100 means that one pass through the statue scores once, however many steps the
    // overlap lasts.
    EXPECT_EQ(GlobalVariables::score, 100);
}

TEST_F(BodyLifecycleTest, ThrownBodyKnocksAnEnemyAwayFromItselfOnce) {
    Manager();
    auto& enemy = Body<EnemyAI>({3, 0.5f}, {1, 1}, kEnemy, "Enemy");
    enemy.gameObject().SetTag("Enemy");
    enemy.objectState = State::onLava;  // even a sinking enemy is pulled out and flung
    ObjectPhysics& thrown = Body({0, 0.5f}, {1, 1}, kGround, "Thrown");
    thrown.floorMask = 0;
    thrown.wallMask = 0;
    thrown.GetThrown(true);
    // Stops at the step in which the enemy is flung, so the checks see its state right after the
    // hit; 40 steps are the limit if it never happens.
    for (int i = 0; i < 40 && enemy.objectState != State::knockedAway; ++i) Steps(1);
    ASSERT_EQ(enemy.objectState, State::knockedAway);
    EXPECT_FALSE(enemy.movingLeft);  // the thrower came from the left
    EXPECT_EQ(GlobalVariables::score, 100);
    // Another touch of a body already flung does not fling it again, but the hit still scores.
    enemy.velocity = {0, 0};
    // Calling the handler directly makes the second touch independent of whether the two bodies
    // meet again. The velocity was zeroed before, so a new fling would show.
    thrown.OnTriggerEnter2D(*enemy.OwnCollider());
    EXPECT_EQ(enemy.velocity, Vector2::zero());
    EXPECT_EQ(GlobalVariables::score, 200);
}

TEST_F(BodyLifecycleTest, LandedThrownBodyHitsNothingUntilItFallsAgain) {
    Manager();
    Floor(-20.0f, 20.0f);
    GameObject& statue = Box("Statue", {0, 0.5f}, {1, 1}, kEnemy, "Enemy", true);
    ObjectPhysics& thrown = Body({-3, 0.5f}, {1, 1}, kGround, "Thrown");
    thrown.wallMask = 0;
    thrown.GetThrown(true);
    // No step runs in this test, so the state set by hand is the only thing that differs between
    // the two calls: grounded scores nothing, falling scores 100, although the body was thrown in
    // both cases.
    thrown.objectState = State::grounded;
    thrown.OnTriggerEnter2D(*statue.GetComponent<engine::Collider2D>());
    EXPECT_EQ(GlobalVariables::score, 0);
    thrown.objectState = State::falling;
    thrown.OnTriggerEnter2D(*statue.GetComponent<engine::Collider2D>());
    EXPECT_EQ(GlobalVariables::score, 100);
}

TEST_F(BodyLifecycleTest, MissingColliderOrLavaLayerIsReportedAndTheBodyWorksOn) {
    engine::LogCapture log;
    // Taking the name away makes the lookup of "Lava" fail. It happens before the component is
    // added, so the body never sees the layer, and its mask stays 0, which matches nothing.
    engine().layers().SetName(kLava, "");
    GameObject& go = engine().CreateGameObject("Crate");
    go.transform().SetPosition({0, 5, 0});
    auto* body = go.AddComponent<ObjectPhysics>();
    Steps(1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "ObjectPhysics on 'Crate': required collider is missing"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "ObjectPhysics on 'Crate': there is no layer \"Lava\""));
    EXPECT_EQ(body->lavaMask.value, 0u);
    Steps(5);
    EXPECT_LT(Pos(*body).y, 5.0f);
    // Being carried, dropped and knocked away each switch the collider off or on, so all three are
    // run on a body that has none.
    body->getCarried();
    body->getDropped(true);
    body->KnockAway(true, true);
    EXPECT_EQ(body->objectState, State::knockedAway);
}
