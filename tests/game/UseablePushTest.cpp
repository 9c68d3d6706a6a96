/*
 * Builds use areas, a lever, a kickable coin and pushable crates in code, drives the player
 * through key presses and steps of 0.02 s, and checks the state they leave behind. An area gets a
 * trigger box and a hidden prompt; the player keeps a list of the areas it stands in, and a press
 * works the last entry. Counting areas write to a list owned by the fixture, so the order of uses
 * can be compared. A crate is a solid body with a wider sensor as its child, which looks for the
 * pusher.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CombatTestSupport.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/KickCoinArea.hpp"
#include "game/level/LeverController.hpp"
#include "game/level/Pushable.hpp"
#include "game/level/UseableObject.hpp"
#include "game/physics/ObjectPhysics.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Writes down what each use did.
class CountingUse : public UseableObject {
  public:
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // press; Counting does this.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void UseObject() override { calls->push_back(name + " use"); }
    void ResetObject() override { calls->push_back(name + " reset"); }
};

class UseablePushTest : public CombatTest {
  protected:
    // A trigger area centred at x on the floor, with its prompt as a child.
    template <class T>
    T& Area(const std::string& name, float x, Vector2 size = {2.0f, 3.0f}) {
        GameObject& go = engine().CreateGameObject(name);
        // Half of the default height of 3, so the box reaches from the floor at 0 up to 3; the
        // default width covers x - 1 to x + 1.
        go.transform().SetPosition({x, 1.5f});
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        T* area = go.AddComponent<T>();
        GameObject& prompt = engine().CreateGameObject(name + "Prompt", &go.transform());
        prompt.SetActive(false);
        area->keyActivate = engine::HandleOf(&prompt);
        return *area;
    }
    CountingUse& Counting(const std::string& name, float x) {
        CountingUse& area = Area<CountingUse>(name, x);
        area.calls = &calls_;
        area.name = name;
        return area;
    }
    void Use() {
        // Down for one step and up for one step, so that calls in a row count as separate presses.
        // One call takes 0.04 s, which matters for the lever's timing.
        Press("upArrow");
        Steps(1);
        Release("upArrow");
        Steps(1);
    }
    // A solid body standing on the floor at x with a pushable sensor around it.
    ObjectPhysics& PushBody(float x, Vector2 size = {1.0f, 1.0f}, float pushSpeed = 3.0f) {
        GameObject& go = engine().CreateGameObject("Crate");
        go.SetLayer(engine().layers().NameToLayer("Ground"));
        go.transform().SetPosition({x, size.y / 2.0f});
        go.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        go.AddComponent<engine::BoxCollider2D>()->SetSize(size);
        auto* body = go.AddComponent<ObjectPhysics>();
        body->velocity = Vector2::zero();
        body->width = size.x;
        body->height = size.y;
        body->floorMask = engine().layers().GetMask({"Ground"});
        body->wallMask = body->floorMask;
        body->bounceOffWalls = false;
        GameObject& sensor = engine().CreateGameObject("PushSensor", &go.transform());
        sensor.transform().SetLocalPosition(Vector3::zero());
        auto* box = sensor.AddComponent<engine::BoxCollider2D>();
        // For a 1 by 1 crate the sensor is 1.4 by 0.8. It sticks out 0.2 on each side, where a
        // pusher stands, and ends 0.1 short of the top and bottom, so standing on top does not
        // touch it.
        box->SetSize({size.x + 0.4f, size.y * 0.8f});
        box->SetIsTrigger(true);
        sensor.AddComponent<Pushable>()->pushSpeed = pushSpeed;
        return *body;
    }
    std::vector<std::string> calls_;
};

}  // namespace

// Entering two areas and pressing use works the one entered last; leaving it makes the other current.
TEST_F(UseablePushTest, UseWorksTheAreaEnteredLast) {
    // A covers kX to kX + 2 and B covers kX + 1.5 to kX + 3.5, so there is a strip half a unit
    // wide that belongs to both.
    CountingUse& a = Counting("A", kX + 1.0f);
    Counting("B", kX + 2.5f);
    PimboMovement& m = Standing(combattest::kSmall);
    EXPECT_TRUE(a.playerInArea);
    EXPECT_TRUE(a.keyActivate->activeSelf());
    Press("rightArrow");
    // Walks only until the second area is on the list; going on could carry the player out of A.
    // The limit of 60 steps ends the loop if B is not reached, and the assertion then fails.
    for (int i = 0; i < 60 && m.useableObjects.size() < 2; ++i) Steps(1);
    Release("rightArrow");
    ASSERT_EQ(m.useableObjects.size(), 2u);
    Use();
    EXPECT_EQ(calls_, std::vector<std::string>{"B use"});
    // Back at kX the player is clear of B, which begins 1.5 further right, but still touches A.
    // The height is kept so that it stays on the ground.
    m.transform().SetPosition({kX, m.transform().position().y, 0.0f});
    Steps(2);
    ASSERT_EQ(m.useableObjects.size(), 1u);
    EXPECT_FALSE(m.useableObjects.back()->gameObject().name() == "B");
    Use();
    EXPECT_EQ(calls_, (std::vector<std::string>{"B use", "A use"}));
    EXPECT_TRUE(log().Contains("UseableObject Use"));
}

// The three modes: resettable alternates use and reset, reuseable uses every time, neither uses once.
TEST_F(UseablePushTest, UseModes) {
    struct Case {
        bool resettable;
        bool reuseable;
        std::vector<std::string> calls;
        bool promptAfter;
        size_t listAfter;
    };
    // With both flags set, reuseable wins and there is no reset. In the last row the first press
    // takes the area off the player's list and hides the prompt, so the other two presses find
    // nothing to work.
    const Case cases[] = {
        {true, false, {"L use", "L reset", "L use"}, true, 1},
        {true, true, {"L use", "L use", "L use"}, true, 1},
        {false, true, {"L use", "L use", "L use"}, true, 1},
        {false, false, {"L use"}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.resettable) + " " + std::to_string(c.reuseable));
        Reload();
        // References from the previous round end with the old scene, but calls_ belongs to the
        // fixture and has to be emptied by hand.
        calls_.clear();
        CountingUse& area = Counting("L", kX);
        area.resettable = c.resettable;
        area.reuseable = c.reuseable;
        PimboMovement& m = Standing(combattest::kSmall);
        // An odd number of presses leaves the resettable area used: use, reset, use. After two
        // presses its hasUsed would be false.
        for (int i = 0; i < 3; ++i) Use();
        EXPECT_EQ(calls_, c.calls);
        EXPECT_EQ(area.keyActivate->activeSelf(), c.promptAfter);
        EXPECT_EQ(m.useableObjects.size(), c.listAfter);
        EXPECT_EQ(area.hasUsed, !c.reuseable);
    }
}

TEST_F(UseablePushTest, PlayerTaggedObjectWithoutPlayerComponentIsIgnored) {
    CountingUse& area = Counting("L", kX);
    GameObject& fake = engine().CreateGameObject("Fake");
    fake.SetTag("Player");
    fake.transform().SetPosition({kX, 1.0f});
    auto* box = fake.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    fake.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    Steps(2);
    EXPECT_FALSE(area.playerInArea);
    EXPECT_TRUE(log().Contains("has no PimboMovement"));
    // The same object at a pushable sensor: no pusher, the body stays.
    ObjectPhysics& crate = PushBody(kX + 4.0f);
    fake.transform().SetPosition({kX + 3.3f, 0.5f});
    Steps(3);
    EXPECT_TRUE(log().Contains("Start pushing!"));  // it reached the sensor
    EXPECT_FALSE(crate.GetComponentInChildren<Pushable>()->playerScript);
    EXPECT_EQ(crate.velocity.x, 0.0f);
}

// A default lever turns its handle, then moves the barrier to the target; the next use turns it back and
// returns the barrier. A reusable lever never sets hasUsed, so its barrier goes to where it started.
TEST_F(UseablePushTest, LeverTurnsTheHandleThenMovesTheBarrier) {
    for (const bool reuseable : {false, true}) {
        SCOPED_TRACE(reuseable ? "reuseable" : "default");
        Reload();
        LeverController& lever = Area<LeverController>("Lever", kX);
        lever.reuseable = reuseable;
        GameObject& handle = engine().CreateGameObject("Handle");
        GameObject& barrier = engine().CreateGameObject("Barrier");
        barrier.transform().SetPosition({kX + 3.0f, 1.0f});
        lever.objectToRotate = engine::HandleOf(&handle.transform());
        lever.objectToMove = engine::HandleOf(&barrier.transform());
        lever.targetRotation = {0.0f, 0.0f, 45.0f};
        lever.targetPosition = {kX + 3.0f, 4.0f, 0.0f};
        lever.rotationSpeed = 90.0f;  // half a second for the turn
        lever.moveSpeed = 6.0f;       // half a second for the barrier
        int pulls = 0;
        lever.onLeverPull.AddListener([&pulls] { ++pulls; });
        Standing(combattest::kSmall);
        Use();
        EXPECT_TRUE(lever.isRotating);
        EXPECT_FALSE(lever.isMoving);
        EXPECT_EQ(pulls, 1);
        // The turn takes 45 / 90 = 0.5 s, or 25 steps. Use ran 2 and these are 27 more, so the
        // handle is done by step 29 while the barrier, due about step 50, is still under way.
        Steps(27);
        EXPECT_FALSE(lever.isRotating);
        EXPECT_NEAR(handle.transform().eulerAngles().z, 45.0f, 1e-3f);
        // The barrier starts once the handle is done.
        if (!reuseable) {
            // The reusable lever sends its barrier to the place where it already stands, so only
            // the default one has a move to look for here.
            EXPECT_TRUE(lever.isMoving);
        }
        Steps(28);
        EXPECT_NEAR(barrier.transform().position().y, reuseable ? 1.0f : 4.0f, 1e-4f);
        EXPECT_FALSE(lever.isMoving);
        Use();
        Steps(60);
        EXPECT_EQ(barrier.transform().position().y, 1.0f);
        EXPECT_NEAR(handle.transform().eulerAngles().z, reuseable ? 45.0f : 0.0f, 1e-3f);
    }
}

TEST_F(UseablePushTest, LeverUsedAgainWhileTheBarrierMovesKeepsItsCourse) {
    LeverController& lever = Area<LeverController>("Lever", kX);
    GameObject& handle = engine().CreateGameObject("Handle");
    GameObject& barrier = engine().CreateGameObject("Barrier");
    lever.objectToRotate = engine::HandleOf(&handle.transform());
    lever.objectToMove = engine::HandleOf(&barrier.transform());
    lever.targetRotation = {0.0f, 0.0f, 10.0f};
    lever.targetPosition = {0.0f, 10.0f, 0.0f};
    lever.rotationSpeed = 1000.0f;
    lever.moveSpeed = 5.0f;
    Standing(combattest::kSmall);
    Use();  // the handle is done within the frame; the barrier needs 2 s
    ASSERT_TRUE(lever.isMoving);
    Use();  // a reset: the handle turns back while the barrier goes on up
    // 120 steps are 2.4 s, past the 2 s the barrier needs. Had the reset changed its course, it
    // would not end at 10.
    Steps(120);
    EXPECT_NEAR(handle.transform().eulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(barrier.transform().position().y, 10.0f);
}

// The kick area works only while both the coin and the player are inside; a kick sends the coin right.
TEST_F(UseablePushTest, CoinKickNeedsCoinAndPlayerInside) {
    for (const bool playerLeftOfCoin : {true, false}) {
        SCOPED_TRACE(playerLeftOfCoin ? "player left" : "player right");
        Reload();
        // The area covers kX + 3 to kX + 7, with the coin in the middle. The player first stands
        // outside at kX and is later put inside, 1.2 to the left or right of the coin.
        KickCoinArea& area = Area<KickCoinArea>("KickArea", kX + 5.0f, {4.0f, 3.0f});
        ObjectPhysics& coin = PushBody(kX + 5.0f);
        area.coin = engine::HandleOf(&coin.gameObject());
        Steps(2);
        EXPECT_TRUE(area.coinInArea);
        EXPECT_FALSE(area.canKick);
        PimboMovement& m = Standing(combattest::kSmall, kX);
        Use();
        EXPECT_EQ(coin.velocity, Vector2::zero());  // the player is outside
        EXPECT_FALSE(area.keyActivate->activeSelf());
        m.transform().SetPosition({kX + (playerLeftOfCoin ? 3.8f : 6.2f), m.transform().position().y, 0.0f});
        Steps(2);
        EXPECT_TRUE(area.canKick);
        EXPECT_TRUE(area.keyActivate->activeSelf());
        // Use would run another step after the release; here the speed is read right after the
        // kick, before more steps can change it.
        Press("upArrow");
        Steps(1);
        EXPECT_FALSE(coin.movingLeft);
        EXPECT_EQ(coin.objectState, ObjectPhysics::ObjectState::falling);
        EXPECT_NEAR(coin.velocity.x, 5.0f, 1e-4f);
        EXPECT_GT(coin.velocity.y, 0.0f);
        Release("upArrow");
    }
}

TEST_F(UseablePushTest, CoinKickWithOnlyThePlayerInsideDoesNothing) {
    KickCoinArea& area = Area<KickCoinArea>("KickArea", kX, {4.0f, 3.0f});
    ObjectPhysics& coin = PushBody(kX + 10.0f);
    area.coin = engine::HandleOf(&coin.gameObject());
    PimboMovement& m = Standing(combattest::kSmall);
    EXPECT_TRUE(area.playerInArea);
    EXPECT_FALSE(area.keyActivate->activeSelf());
    // The area is on the player's list although its prompt is hidden, so the press can reach it
    // and the absent coin is what holds the kick back.
    EXPECT_EQ(m.useableObjects.size(), 1u);
    Use();
    EXPECT_EQ(coin.velocity, Vector2::zero());
}

// Walking into the body pushes it along; standing still or walking away stops it.
TEST_F(UseablePushTest, PushingAndLeavingAPushableBody) {
    ObjectPhysics& crate = PushBody(kX + 1.2f);
    PimboMovement& m = Standing(combattest::kSmall);
    const float start = crate.transform().position().x;
    Press("rightArrow");
    Steps(30);
    EXPECT_TRUE(m.pushing);
    EXPECT_EQ(m.pushingObject.get(), &crate);
    EXPECT_FLOAT_EQ(m.pushingSpeed, 3.0f);
    EXPECT_FALSE(crate.movingLeft);
    EXPECT_GT(crate.transform().position().x, start + 0.5f);
    Release("rightArrow");
    Steps(2);
    EXPECT_FALSE(m.pushing);
    EXPECT_EQ(crate.velocity.x, 0.0f);
    const float rest = crate.transform().position().x;
    Steps(10);
    EXPECT_EQ(crate.transform().position().x, rest);
    Press("leftArrow");
    Steps(5);
    EXPECT_FALSE(m.pushing);
    EXPECT_EQ(crate.velocity.x, 0.0f);
}

TEST_F(UseablePushTest, PushedBodyStopsWhenThePlayerIsRemovedInside) {
    ObjectPhysics& crate = PushBody(kX + 1.2f);
    PimboMovement& m = Standing(combattest::kSmall);
    Press("rightArrow");
    Steps(20);
    // Without this the last check would also pass for a crate that was never pushed.
    ASSERT_TRUE(m.pushing);
    // The key is still down and the player does not walk out of the sensor, so the crate has to
    // stop without either signal. m must not be used after this.
    engine().Destroy(m.gameObject());
    Steps(3);
    EXPECT_EQ(crate.velocity.x, 0.0f);
}
