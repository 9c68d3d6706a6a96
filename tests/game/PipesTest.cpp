/*
 * Sends a player through pipes and lets spawners push enemies out of them, checking positions and
 * component state at fixed step counts. A trip test stands the player in a pipe's trigger area,
 * presses the key for the entry direction for one step, and runs until the pipe's isEnteringPipe
 * flag drops. Positions are measured from kX, with the exit 40 units away, so an arrival cannot be
 * mistaken for standing still. Reload starts a fresh level within a test, after which the player
 * and pipe have to be made again. The spawner tests count live enemies over time instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CombatTestSupport.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/Pipe.hpp"
#include "game/level/pipeSpawner.hpp"
#include "game/physics/ObjectPhysics.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Dir = Pipe::Direction;

namespace {

// Carries just the two components whose state the spawner test reads, the sprite's order and the
// collider. It has no movement of its own.
constexpr const char* kSpawned = R"({"objects": [{"id": 1, "name": "Spawned", "components": [
    {"type": "SpriteRenderer", "fields": {"sortingLayerName": "Default"}}, {"type": "BoxCollider2D"}]}]})";

class PipesTest : public CombatTest {
  protected:
    // A pipe mouth at `at` with a trigger area around it, leading to an exit point.
    Pipe& MakePipe(Vector3 at, Dir enter, Dir exit, Vector3 exitPoint, Vector2 area = {2.0f, 2.0f}) {
        GameObject& go = engine().CreateGameObject("Pipe");
        go.transform().SetPosition(at);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize(area);
        // A trigger lets the player overlap the mouth instead of being blocked by it.
        box->SetIsTrigger(true);
        Pipe* pipe = go.AddComponent<Pipe>();
        pipe->enterDirection = enter;
        pipe->exitDirection = exit;
        GameObject& out = engine().CreateGameObject("PipeExit");
        out.transform().SetPosition(exitPoint);
        // The exit is linked through a handle to its transform, so the pipe does not own the exit
        // object.
        pipe->connection = engine::HandleOf(&out.transform());
        return *pipe;
    }
    // Steps until the trip ends; the number of steps it took.
    int RunTrip(const Pipe& pipe, int limit = 400) {
        int n = 0;
        // The limit keeps a trip that never ends from hanging the run. It then returns 400, and
        // the caller's checks on time or position fail.
        while (pipe.isEnteringPipe && n < limit) {
            Steps(1);
            ++n;
        }
        return n;
    }
    static const char* KeyFor(Dir d) {
        switch (d) {
            case Dir::Up:
                return "upArrow";
            case Dir::Down:
                return "downArrow";
            case Dir::Left:
                return "leftArrow";
            case Dir::Right:
                return "rightArrow";
        }
        // Reached only by a value outside the four enumerators. The switch has no default, so
        // compilers can warn when a direction is added.
        return "";
    }
    Vector3 Pos() { return Current()->transform().position(); }
};

struct TripCase {
    Dir enter;
    Dir exit;
    bool facingRightAfter;
};

TEST_F(PipesTest, ATripInEachDirectionEndsPastTheExitWithTheFacingOfTheExit) {
    // The exit decides the facing: leaving to the left turns the player left, and the other three
    // exits leave the player facing right.
    for (const TripCase c : {TripCase{Dir::Down, Dir::Up, true}, TripCase{Dir::Right, Dir::Left, false},
                             TripCase{Dir::Left, Dir::Right, true}, TripCase{Dir::Up, Dir::Down, true}}) {
        SCOPED_TRACE(static_cast<int>(c.enter));
        Reload();
        PimboMovement& m = Standing(combattest::kSmall);
        const Vector3 exitPoint{kX + 40.0f, 6.0f, 0.0f};
        Pipe& pipe = MakePipe(m.transform().position(), c.enter, c.exit, exitPoint);
        Steps(2);
        // Overlapping the mouth is not enough to start a trip. It takes the key as well.
        ASSERT_FALSE(pipe.isEnteringPipe);
        Press(KeyFor(c.enter));
        Steps(1);
        Release(KeyFor(c.enter));
        ASSERT_TRUE(pipe.isEnteringPipe);
        // During the trip the pipe moves the player itself, so player control, physics forces and
        // collisions are all switched off. The same three are checked again after the trip,
        // because leaving one off would strand the player.
        EXPECT_FALSE(m.enabled());
        EXPECT_TRUE(m.GetComponent<engine::Rigidbody2D>()->isKinematic());
        EXPECT_FALSE(m.GetComponent<engine::BoxCollider2D>()->enabled());
        const int steps = RunTrip(pipe);
        // Steps times step length gives seconds, so the whole trip takes about three.
        EXPECT_NEAR(steps * kStep, 3.0f, 0.1f);
        // The trip ends one unit past the exit point in the exit direction. With an exit at height
        // 6 and direction Up, the player stops at 7.
        const Vector3 v = Pipe::DirectionToVector(c.exit);
        EXPECT_NEAR(Pos().x, exitPoint.x + v.x, 1e-3f);
        EXPECT_NEAR(Pos().y, exitPoint.y + v.y, 1e-3f);
        EXPECT_TRUE(m.enabled());
        EXPECT_FALSE(m.GetComponent<engine::Rigidbody2D>()->isKinematic());
        EXPECT_TRUE(m.GetComponent<engine::BoxCollider2D>()->enabled());
        // The drawn sprite and the facing agree.
        EXPECT_EQ(m.facingRight, c.facingRightAfter);
        EXPECT_EQ(m.GetComponent<engine::SpriteRenderer>()->flipX, !m.facingRight);
    }
}

TEST_F(PipesTest, StandingInADownPipeWithoutCrouchingOrHangingInTheAirDoesNothing) {
    PimboMovement& m = Standing(combattest::kSmall);
    Pipe& pipe = MakePipe(m.transform().position(), Dir::Down, Dir::Up, {kX + 40.0f, 6.0f, 0.0f});
    Steps(30);
    EXPECT_FALSE(pipe.isEnteringPipe);

    Reload();
    Spawn({kX, 8.0f});
    // The area is 8 high around height 6, so it spans 2 to 10 and the player, spawned at 8, falls
    // inside it with the key already held.
    Pipe& side = MakePipe({kX, 6.0f, 0.0f}, Dir::Right, Dir::Up, {kX + 40.0f, 6.0f, 0.0f}, {3.0f, 8.0f});
    Press("rightArrow");
    Steps(1);
    for (int i = 0; i < 60 && !player().onGround; ++i) {
        Steps(1);
        // Checked again because the step may have brought the landing, and once on the ground the
        // held key may rightly start the trip.
        if (!player().onGround) {
            EXPECT_FALSE(side.isEnteringPipe);
        }
    }
    Release("rightArrow");
}

struct AlignCase {
    Pipe::AlignType align;
    float xAtStart;  // offset from the pipe's centre just after entering
    float xAtHalf;   // and half a second into the slide
};

TEST_F(PipesTest, EachAlignmentBringsThePlayerOntoThePipesAxisAtItsOwnPace) {
    constexpr float off = 0.3f;
    // Slow closes the 0.3 offset over one second, so it is at 0.15 halfway. Fast has closed it by
    // the half second, Instant closes it on entry, and None keeps it throughout.
    for (const AlignCase c :
         {AlignCase{Pipe::AlignType::None, off, off}, AlignCase{Pipe::AlignType::Instant, 0, 0},
          AlignCase{Pipe::AlignType::Slow, off, off / 2}, AlignCase{Pipe::AlignType::Fast, off, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        Reload();
        PimboMovement& m = Standing(combattest::kSmall, kX + off);
        // The mouth sits at kX while the player stands 0.3 to the right of it, at the same height.
        const Vector3 mouth{kX, m.transform().position().y, 0.0f};
        Pipe& pipe = MakePipe(mouth, Dir::Down, Dir::Up, {kX + 40.0f, 6.0f, 0.0f});
        pipe.enterAlignType = c.align;
        Steps(1);
        Press("downArrow");
        Steps(1);
        Release("downArrow");
        ASSERT_TRUE(pipe.isEnteringPipe);
        // The tolerance allows for movement already made in the entry step. At the slow pace that
        // is 0.3 / 50 = 0.006.
        EXPECT_NEAR(Pos().x - kX, c.xAtStart, 0.03f);
        Steps(25);
        EXPECT_NEAR(Pos().x - kX, c.xAtHalf, 0.03f);
        Steps(25);
        EXPECT_NEAR(Pos().x - kX, c.align == Pipe::AlignType::None ? off : 0.0f, 1e-3f);
        // After the full second the player has sunk by exactly the entry distance, whatever the
        // alignment.
        EXPECT_NEAR(Pos().y, mouth.y - pipe.enterDistance, 1e-3f);
    }
}

TEST_F(PipesTest, ABigFormLeavingUpwardEndsHalfAUnitHigher) {
    for (const char* form : {combattest::kSmall, combattest::kBig}) {
        SCOPED_TRACE(form);
        Reload();
        PimboMovement& m = Standing(form);
        const Vector3 exitPoint{kX + 40.0f, 6.0f, 0.0f};
        Pipe& pipe = MakePipe(m.transform().position(), Dir::Down, Dir::Up, exitPoint);
        Steps(1);
        Press("downArrow");
        Steps(1);
        Release("downArrow");
        RunTrip(pipe);
        // The small form ends at 6 + 1 = 7 and the big one at 7.5. The comparison is between
        // pointers, which works because form is taken straight from these constants.
        EXPECT_NEAR(Pos().y, exitPoint.y + 1.0f + (form == combattest::kBig ? 0.5f : 0.0f), 1e-3f);
    }
}

TEST_F(PipesTest, APipeEnteredDuringTheGroundPoundTurnStartsOneTripAfterTheTurn) {
    Spawn({kX, 6.0f});
    Steps(3);
    ASSERT_NE(Current(), nullptr);
    Pipe& pipe = MakePipe({kX, 4.0f, 0.0f}, Dir::Down, Dir::Up, {kX + 40.0f, 6.0f, 0.0f}, {2.0f, 6.0f});
    // Lets the pipe be entered in mid-air, where the down key also starts a ground pound. The area
    // spans heights 1 to 7, so the player is inside it from the start.
    pipe.requireGroundToEnter = false;
    Press("downArrow");
    Steps(2);
    ASSERT_TRUE(Current()->groundPoundRotating);
    // The pipe already claims the player during the turn, although the slide itself has to wait.
    EXPECT_TRUE(pipe.isEnteringPipe);
    int turning = 0;
    while (Current()->groundPoundRotating && turning < 60) {
        Steps(1);
        ++turning;
    }
    Release("downArrow");
    // One waiting routine: one log line per frame of the turn, not one per routine.
    const int lines = log().Count("Waiting for ground pound rotation to finish...");
    EXPECT_GT(lines, 0);
    // The allowance of 2 covers the steps made before counting began. For a turn of 20 steps one
    // routine logs at most 22 lines, while a second routine would bring it to about 40.
    EXPECT_LE(lines, turning + 2);
    RunTrip(pipe);
    // The trip has to clear the ground pound as well, or the player would come out still pounding.
    EXPECT_FALSE(Current()->groundPounding);
    EXPECT_NEAR(Pos().x, kX + 40.0f, 1e-3f);
    EXPECT_NEAR(Pos().y, 7.0f, 1e-3f);
    EXPECT_TRUE(Current()->enabled());
}

TEST_F(PipesTest, BothCameraFlagsJumpTheCameraToTheExit) {
    PimboMovement& m = Standing(combattest::kSmall);
    const Vector3 exitPoint{kX + 40.0f, 6.0f, 0.0f};
    Pipe& pipe = MakePipe(m.transform().position(), Dir::Down, Dir::Up, exitPoint);
    pipe.snapCameraX = pipe.snapCameraY = true;
    // A bare camera: no follow, only the snap.
    GameObject& cam = engine().CreateGameObject("SnapCamera");
    cam.SetTag("MainCamera");
    auto* camera = cam.AddComponent<engine::Camera>();
    // Removes the tag from other cameras, so a search for the main camera can find only this one.
    for (const auto& go : engine().objects())
        if (go.get() != &cam && go->CompareTag("MainCamera")) go->SetTag("Untagged");
    Steps(1);
    Press("downArrow");
    Steps(1);
    Release("downArrow");
    RunTrip(pipe);
    EXPECT_NEAR(camera->transform().position().x, exitPoint.x, 1e-3f);
    // The camera lands on the exit point itself, at height 6, and not on the player, who ends one
    // unit higher.
    EXPECT_NEAR(camera->transform().position().y, exitPoint.y, 1e-3f);
}

TEST_F(PipesTest, ASpawnerKeepsItsCapAndSlidesEachEnemyOutBehindThePipe) {
    GameObject& go = engine().CreateGameObject("Spawner");
    go.transform().SetPosition({kX, 0.0f, 0.0f});
    auto* spawner = go.AddComponent<pipeSpawner>();
    spawner->enemy = Inline("spawned", kSpawned);
    spawner->movement = {0.0f, 1.0f};
    spawner->spawnRate = 1.0f;
    spawner->maxEnemies = 2;
    Steps(2);
    ASSERT_EQ(Count("Spawned"), 1);
    GameObject* first = Live("Spawned");
    // While sliding out, the enemy cannot collide and is drawn one layer behind, so it seems to
    // come from inside the pipe.
    EXPECT_FALSE(first->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(first->GetComponent<engine::SpriteRenderer>()->sortingOrder, -1);
    // One second is 50 steps. At step 54 the first enemy has finished its slide and the second has
    // been spawned.
    Steps(52);
    EXPECT_TRUE(first->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(first->GetComponent<engine::SpriteRenderer>()->sortingOrder, 0);
    EXPECT_EQ(Count("Spawned"), 2);
    // Two more periods pass without a third enemy, because the cap of 2 is reached.
    Steps(100);
    EXPECT_EQ(Count("Spawned"), 2);
    // Frees a place under the cap, which the spawner fills within one more period.
    engine().Destroy(*first);
    Steps(51);
    EXPECT_EQ(Count("Spawned"), 2);
}

TEST_F(PipesTest, ASpawnerWithoutAPeriodSpawnsOnceAndSaysSo) {
    GameObject& go = engine().CreateGameObject("Spawner");
    auto* spawner = go.AddComponent<pipeSpawner>();
    spawner->enemy = Inline("spawned", kSpawned);
    // Well above one, so the cap cannot be the reason that a single enemy appears. The spawn rate
    // is left at its default, which the spawner rejects with the error checked below.
    spawner->maxEnemies = 5;
    Steps(150);
    EXPECT_EQ(Count("Spawned"), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'spawnRate' must be above 0"));
}

TEST_F(PipesTest, ASpawnedBodyStandsStillUntilOutThenMovesAsItsTemplateSays) {
    GameObject& go = engine().CreateGameObject("Spawner");
    go.transform().SetPosition({kX, 0.5f, 0.0f});
    auto* spawner = go.AddComponent<pipeSpawner>();
    spawner->enemy = Form("templates/enemies/Grubbin.json");
    spawner->movement = {0.0f, 2.0f};
    // Long enough that no second spawn falls within the 32 steps of this test.
    spawner->spawnRate = 10.0f;
    spawner->maxEnemies = 1;
    Steps(2);
    ASSERT_EQ(spawner->enemies.size(), 1u);
    auto* body = spawner->enemies.front()->GetComponent<ObjectPhysics>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->movement, ObjectPhysics::ObjectMovement::still);
    Steps(30);
    // The spawner keeps the movement the template asked for and gives it back once the enemy is
    // out. The next check makes sure that this is not still, since otherwise nothing would have
    // been shown to change.
    EXPECT_EQ(body->movement, spawner->objectMovement);
    EXPECT_NE(spawner->objectMovement, ObjectPhysics::ObjectMovement::still);
}

}  // namespace
