/*
 * Checks the per-step movement of ObjectPhysics bodies against walls, ground, slopes, platforms,
 * ceilings and lava, and their knock-away. A test lays out boxes, places a body, sets its public
 * fields and runs steps of 0.02 s, then reads position, velocity and state back. The numbers
 * assume a walking speed of 2, thus 0.04 per step, and one-unit bodies whose centre rests at y 0.5
 * on a floor with its top at 0. Bodies start out moving left, so tests that walk right set
 * movingLeft to false first. Looping tests destroy their objects and run a step to clear the scene
 * for the next case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BodyTestSupport.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/render/Tilemap.hpp"
#include "game/level/Slope.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using gametest::BodyTest;
using State = ObjectPhysics::ObjectState;
using Movement = ObjectPhysics::ObjectMovement;

namespace {

class StepTest : public BodyTest {};

// Replaces the base reaction instead of extending it, so only the counter changes when a bounce is
// reported.
class BounceCounter : public ObjectPhysics {
  public:
    int bounces = 0;
    void OnBounced() override { ++bounces; }
};

// Re-places itself on landing, as a reaction may.
class Replacer : public ObjectPhysics {
  public:
    Vector3 target{5.0f, 5.0f, 0.0f};
    void Land(GameObject& other) override {
        // The base handles the landing first, so the state is already settled when the position is
        // overwritten.
        ObjectPhysics::Land(other);
        transform().SetPosition(target);
    }
};

}  // namespace

// --- walls ---

TEST_F(StepTest, WallJustAheadTurnsOrStopsTheBodyBeforeItMoves) {
    for (const bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounceOffWalls" : "stops");
        Floor(-10.0f, 10.0f);
        // Its left face 0.03 ahead of the body's leading side: within one step's move of 0.04.
        GameObject& wall = Box("Wall", {1.03f, 1.5f}, {1.0f, 3.0f});
        ObjectPhysics& body = Body({0.0f, 0.5f});
        body.movingLeft = false;
        body.bounceOffWalls = bounce;
        Steps(1);
        // The wall's face is at 0.53 and the body's leading side at 0.5, so a full move would end
        // inside it. The bouncing body turns and walks 0.04 the other way within the same step,
        // while the other stays at 0.
        EXPECT_EQ(body.movingLeft, bounce);
        EXPECT_NEAR(Pos(body).x, bounce ? -0.04f : 0.0f, 1e-5f);
        // The speed stays positive after a turn to the left: the direction is held in movingLeft,
        // not in the sign of velocity.x.
        EXPECT_FLOAT_EQ(body.velocity.x, bounce ? 2.0f : 0.0f);
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            EXPECT_LE(Pos(body).x + 0.5f, 0.53f);
        }
        engine().Destroy(wall);
        engine().Destroy(body.gameObject());
        Steps(1);
    }
}

TEST_F(StepTest, TwoWalkersMeetingHeadOnBothTurnOnlyWhenBothCheckObjects) {
    // Two walkers close in by 0.08 per step. The small gaps therefore cover bodies that already
    // touch, meet within one step or just miss doing so; the large ones let them walk first.
    const std::vector<float> gaps{0.0f,  0.01f, 0.02f, 0.03f, 0.04f, 0.05f,
                                  0.06f, 0.07f, 0.08f, 0.1f,  0.25f, 1.0f};
    for (const float gap : gaps) {
        for (const bool rightFirst : {false, true}) {
            for (const bool check : {true, false}) {
                SCOPED_TRACE("gap " + std::to_string(gap) + (rightFirst ? " right first" : " left first") +
                             (check ? " checking" : " not checking"));
                GameObject& floor = Floor(-10.0f, 10.0f);
                const Vector2 leftAt{-(gap / 2.0f + 0.5f), 0.5f};
                const Vector2 rightAt{gap / 2.0f + 0.5f, 0.5f};
                ObjectPhysics* left = nullptr;
                ObjectPhysics* right = nullptr;
                // Creation order is varied because the outcome must not depend on which of the two
                // was made first.
                if (rightFirst) right = &Body(rightAt, {1, 1}, kEnemy, "Right");
                left = &Body(leftAt, {1, 1}, kEnemy, "Left");
                if (!rightFirst) right = &Body(rightAt, {1, 1}, kEnemy, "Right");
                left->movingLeft = false;
                for (ObjectPhysics* b : {left, right}) {
                    b->wallMask = Mask(kGround) | Mask(kEnemy);
                    b->checkObjectCollision = true;
                }
                // Only the right one's flag varies. The left one still checks in the second case,
                // yet neither may turn, since one willing body is not enough.
                right->checkObjectCollision = check;
                int leftTurns = 0;
                int rightTurns = 0;
                // In 40 steps each walks 1.6, which is enough to meet or cross even from the
                // widest gap of 1. Counting the changes also catches a pair that turns back and
                // forth, which the final direction could hide.
                for (int i = 0; i < 40; ++i) {
                    const bool l = left->movingLeft;
                    const bool r = right->movingLeft;
                    Steps(1);
                    leftTurns += left->movingLeft != l;
                    rightTurns += right->movingLeft != r;
                }
                if (check) {
                    EXPECT_EQ(leftTurns, 1);
                    EXPECT_EQ(rightTurns, 1);
                    EXPECT_LT(Pos(*left).x, Pos(*right).x);
                } else {
                    EXPECT_EQ(leftTurns, 0);
                    EXPECT_EQ(rightTurns, 0);
                    // Having passed through each other, they have swapped sides.
                    EXPECT_GT(Pos(*left).x, Pos(*right).x);
                }
                engine().Destroy(floor);
                engine().Destroy(left->gameObject());
                engine().Destroy(right->gameObject());
                Steps(1);
            }
        }
    }
}

// --- ground ---

TEST_F(StepTest, BouncingBodyBouncesAfterAHighFallAndLandsAfterALowOne) {
    struct Case {
        float drop;
        bool bounces;
    };
    for (const Case c : {Case{3.0f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE("drop " + std::to_string(c.drop));
        GameObject& floor = Floor(-10.0f, 10.0f);
        auto& body = Body<BounceCounter>({0.0f, 0.5f + c.drop});
        body.movement = Movement::bouncing;
        // Despite its name this is used as the upward speed after a bounce, as the check on
        // velocity.y shows.
        body.bounceHeight = 10.0f;
        // Stops in the very step of the bounce or landing, so position and velocity are read
        // before another step changes them. The limit of 200 ends the loop if neither happens.
        for (int i = 0; i < 200 && body.bounces == 0 && body.objectState != State::grounded; ++i) Steps(1);
        EXPECT_NEAR(Pos(body).y, 0.5f, 1e-4f);
        if (c.bounces) {
            EXPECT_EQ(body.bounces, 1);
            EXPECT_EQ(body.objectState, State::falling);
            EXPECT_FLOAT_EQ(body.velocity.y, 10.0f);
            Steps(1);
            EXPECT_GT(Pos(body).y, 0.5f);
        } else {
            EXPECT_EQ(body.bounces, 0);
            EXPECT_EQ(body.objectState, State::grounded);
        }
        engine().Destroy(floor);
        engine().Destroy(body.gameObject());
        Steps(1);
    }
}

TEST_F(StepTest, SpecialBodyRestsOnGroundButStaysFallingAndNeverTestsLedges) {
    Floor(-10.0f, 2.0f);
    ObjectPhysics& body = Body({0.0f, 1.5f});
    body.movement = Movement::special;
    // Set so that the ledge test would turn the body if it ran for this kind of movement.
    body.DontFallOffLedges = true;
    body.movingLeft = false;
    Steps(20);
    EXPECT_EQ(body.objectState, State::falling);
    EXPECT_NEAR(Pos(body).y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(body.velocity.y, 0.0f);
    // 80 steps in all carry it 3.2 to the right. Its trailing side leaves the floor's end, x 2,
    // once its centre passes 2.5, and from there it drops below the floor.
    Steps(60);
    EXPECT_FALSE(body.movingLeft);
    EXPECT_GT(Pos(body).x, 2.5f);
    EXPECT_LT(Pos(body).y, 0.0f);
}

TEST_F(StepTest, LedgeWalkerCrossesAWholeFloorWithoutTurningAndTurnsAtItsEnd) {
    enum class Ground { OneBox, TileRow, TwentyBoxes };
    struct Case {
        const char* name;
        Ground ground;
        bool dontFall;
    };
    const Case cases[] = {{"one box", Ground::OneBox, true},
                          {"tile row", Ground::TileRow, true},
                          {"twenty boxes", Ground::TwentyBoxes, true},
                          {"no ledge test", Ground::OneBox, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        switch (c.ground) {
            case Ground::OneBox:
                made.push_back(&Floor(0.0f, 20.0f));
                break;
            case Ground::TileRow: {
                GameObject& go = engine().CreateGameObject("Tiles");
                go.SetLayer(kGround);
                // Puts the top of the row at y 0, level with the box floors.
                go.transform().SetPosition({0.0f, -1.0f, 0.0f});
                auto* map = go.AddComponent<engine::Tilemap>();
                map->rows = {std::string(20, '#')};
                map->legend = {{"#", "tiles/ground"}};
                go.AddComponent<engine::TilemapCollider2D>();
                made.push_back(&go);
                break;
            }
            case Ground::TwentyBoxes:
                // Neighbouring boxes share their edges at whole x values. A seam must be taken
                // neither for a ledge nor for a wall.
                for (int i = 0; i < 20; ++i) made.push_back(&Box("Tile", {i + 0.5f, -0.5f}, {1.0f, 1.0f}));
                break;
        }
        ObjectPhysics& body = Body({1.0f, 0.5f});
        body.movingLeft = false;
        body.DontFallOffLedges = c.dontFall;
        std::vector<float> turnsAt;
        float lowest = Pos(body).y;
        // 500 steps are 20 units. The body without the ledge test leaves the floor at x 20.5,
        // after about 488 steps, and has some 12 left to fall below -1, so a shorter loop would
        // fail that case.
        for (int i = 0; i < 500; ++i) {
            const bool before = body.movingLeft;
            Steps(1);
            if (body.movingLeft != before) turnsAt.push_back(Pos(body).x);
            lowest = std::min(lowest, Pos(body).y);
        }
        if (c.dontFall) {
            ASSERT_EQ(turnsAt.size(), 1u);
            // At 19.5 the leading side is exactly at the floor's end. The turn comes in the first
            // step beyond it, so the overshoot stays within one move of 0.04.
            EXPECT_GT(turnsAt[0], 19.5f);
            EXPECT_LT(turnsAt[0], 19.5f + 0.041f);
            EXPECT_NEAR(lowest, 0.5f, 1e-4f);
            EXPECT_EQ(body.objectState, State::grounded);
        } else {
            EXPECT_TRUE(turnsAt.empty());
            EXPECT_LT(lowest, -1.0f);
        }
        for (GameObject* go : made) engine().Destroy(*go);
        engine().Destroy(body.gameObject());
        Steps(1);
    }
}

TEST_F(StepTest, SlopeIsNoWallAndAGroundedBodyClimbsAlongIt) {
    Floor(-10.0f, 0.0f);
    // A 20-long plank rising at 30 degrees; its top edge starts at the floor's end (0, 0).
    constexpr float kAngle = 30.0f;
    const float rad = kAngle * engine::Mathf::Deg2Rad;
    const Vector2 topCenter{10.0f * std::cos(rad), 10.0f * std::sin(rad)};
    // Goes half the plank's thickness from the middle of its top edge, at right angles to the
    // slope. For 30 degrees that leads from (8.66, 5) to about (8.91, 4.57).
    const Vector2 center{topCenter.x + 0.5f * std::sin(rad), topCenter.y - 0.5f * std::cos(rad)};
    GameObject& slope = Box("Slope", center, {20.0f, 1.0f}, kGround, "Slope");
    slope.transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, kAngle));
    // The component holds its own angle, apart from the transform's rotation; both are set to the
    // same value so that floorAngle agrees with the surface.
    slope.AddComponent<Slope>()->angle = kAngle;

    ObjectPhysics& body = Body({-3.0f, 0.5f});
    body.movingLeft = false;
    // 6 units of walking: about half of them to reach the foot, the rest up the plank.
    Steps(150);
    EXPECT_FALSE(body.movingLeft);
    EXPECT_EQ(body.objectState, State::grounded);
    EXPECT_FLOAT_EQ(body.floorAngle, kAngle);
    const Vector3 before = Pos(body);
    Steps(10);
    const Vector3 moved = Pos(body) - before;
    // The step length of 0.04 is kept along the slope, not along x. Ten steps give about 0.346
    // across and 0.2 up.
    EXPECT_NEAR(moved.x, 10 * 0.04f * std::cos(rad), 1e-3f);
    EXPECT_NEAR(moved.y, 10 * 0.04f * std::sin(rad), 1e-3f);
}

TEST_F(StepTest, BodyRidesAMovingPlatformAndReturnsToItsFirstParentOffIt) {
    for (const bool floorBeyond : {true, false}) {
        SCOPED_TRACE(floorBeyond ? "walks onto other ground" : "walks off into the air");
        GameObject& level = engine().CreateGameObject("Level");
        // The same height as the floor beyond, so both surfaces give exactly equal ray distances.
        GameObject& platform = Box("Platform", {2.0f, -0.5f}, {4.0f, 1.0f}, kGround, "MovingPlatform");
        GameObject* beyond = floorBeyond ? &Floor(4.2f, 20.0f) : nullptr;
        ObjectPhysics& body = Body({1.0f, 0.5f}, {1, 1}, kEnemy, "Rider", &level.transform());
        body.movingLeft = false;
        Steps(1);
        EXPECT_TRUE(body.onMovingPlatform);
        EXPECT_EQ(body.transform().parent(), &platform.transform());
        // The platform carries the rider: 0.02 per step on top of its own 0.04.
        const float startX = Pos(body).x;
        for (int i = 0; i < 10; ++i) {
            // Ten shifts of 0.02 move the platform's right edge from 4.0 to 4.2, where it meets
            // the other floor without a gap.
            platform.transform().Translate({0.02f, 0.0f, 0.0f});
            Steps(1);
        }
        // Ten steps of 0.02 carried plus 0.04 walked.
        EXPECT_NEAR(Pos(body).x - startX, 0.6f, 1e-3f);
        EXPECT_EQ(body.transform().parent(), &platform.transform());
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            // Platform under the left ray, other ground under the right one, both at the same height:
            // the tie goes to the earlier (left) ray.
            const float x = Pos(body).x;
            // In this range the left ray is still over the platform, which ends at 4.2, while the
            // right one is past it. The margins leave out the positions where a ray is close to
            // the edge.
            if (floorBeyond && x > 3.95f && x < 4.45f) {
                EXPECT_EQ(body.transform().parent(), &platform.transform()) << x;
            }
        }
        EXPECT_FALSE(body.onMovingPlatform);
        EXPECT_EQ(body.transform().parent(), &level.transform());
        EXPECT_EQ(body.objectState, floorBeyond ? State::grounded : State::falling);
        // By now the rider is a child of the level again, so it is destroyed along with it.
        engine().Destroy(level);
        engine().Destroy(platform);
        if (beyond) engine().Destroy(*beyond);
        Steps(1);
    }
}

// --- ceiling, lava ---

TEST_F(StepTest, RisingBodyIsPlacedUnderACeilingAndFallsBackWithHalfItsSpeed) {
    // The ceiling's bottom face 0.25 above the body's top.
    Box("Ceiling", {0.0f, 1.25f}, {4.0f, 1.0f});
    ObjectPhysics& body = Body({0.0f, 0.0f});
    body.velocity = {0.0f, 10.0f};
    Steps(1);
    // The gap is 0.25 but a step at speed 10 rises at most 0.2, so the body is placed against the
    // ceiling rather than merely stopped by it.
    EXPECT_NEAR(Pos(body).y, 0.25f, 1e-5f);
    // Gravity of 60 is applied first, taking the speed from 10 to 8.8; the ceiling then reverses
    // and halves it to -4.4.
    EXPECT_NEAR(body.velocity.y, -0.5f * (10.0f - 60.0f * 0.02f), 1e-4f);
    EXPECT_EQ(body.objectState, State::falling);
}

TEST_F(StepTest, BodyInLavaSinksSlowlyWhileDriftingAndGoesOnceItsTopIsBelowTheLava) {
    // The width of 40 keeps the body over the lava all the way down: sinking about 2 units at
    // 0.008 per step takes some 250 steps, during which it drifts about 10.
    GameObject& lava = Box("Lava", {0.0f, -1.0f}, {40.0f, 2.0f}, kLava, "Untagged", true);
    ObjectPhysics& body = Body({0.0f, 0.6f});
    body.movingLeft = false;
    engine::Handle<GameObject> handle = body.gameObject().handle();
    for (int i = 0; i < 20 && body.objectState != State::onLava; ++i) Steps(1);
    ASSERT_EQ(body.objectState, State::onLava);
    EXPECT_EQ(body.touchedLava.get(), &lava);
    // Leaves the step after contact out of the measurement, so that what follows is pure sinking.
    Steps(1);
    const Vector3 before = Pos(body);
    Steps(50);
    const Vector3 moved = Pos(body) - before;
    // 50 steps at the usual 0.04, so lava does not slow the drift. The sinking is 0.4 per second.
    EXPECT_NEAR(moved.x, 2.0f, 1e-3f);
    EXPECT_NEAR(moved.y, -0.4f, 1e-3f);
    // Removed in the step that takes its top below the lava object's y, not before.
    float topBeforeLastStep = 0.0f;
    for (int i = 0; i < 1000 && handle; ++i) {
        // Read before the step, because the body may be gone after it.
        topBeforeLastStep = Pos(body).y + 0.5f;
        Steps(1);
    }
    EXPECT_FALSE(handle);
    EXPECT_GE(topBeforeLastStep, -1.0f);
    // One more sink of 0.008 must cross y -1, the lava object's centre and not its surface at 0.
    // The small extra allows for rounding.
    EXPECT_LT(topBeforeLastStep - 0.008f, -1.0f + 1e-5f);
}

// --- reactions and knock-away ---

TEST_F(StepTest, LandingReactionThatMovesTheObjectCancelsTheStepsOwnMove) {
    Floor(-10.0f, 10.0f);
    auto& body = Body<Replacer>({0.0f, 0.5f});
    body.movingLeft = false;  // the step would mirror the scale
    Steps(1);
    // Compared exactly: had the step gone on to write its own result, x would be that of a normal
    // move from 0.
    EXPECT_EQ(Pos(body), body.target);
    EXPECT_FLOAT_EQ(body.transform().localScale().x, 1.0f);
    EXPECT_EQ(body.objectState, State::grounded);
}

TEST_F(StepTest, KnockedAwayBodyFallsThroughCeilingGroundAndLava) {
    Floor(-10.0f, 10.0f);
    Box("Ceiling", {0.0f, 2.5f}, {20.0f, 1.0f});
    Box("Lava", {0.0f, -3.0f}, {20.0f, 2.0f}, kLava, "Untagged", true);
    ObjectPhysics& body = Body({0.0f, 0.5f});
    // Lets the body land first, so the knock-away starts from a grounded state.
    Steps(3);
    ASSERT_EQ(body.objectState, State::grounded);
    body.KnockAway(true, false, std::nullopt, Vector2{1.0f, 20.0f});
    // Checked before another step runs: the collider goes off within the call itself.
    EXPECT_FALSE(body.OwnCollider()->enabled());
    float highest = Pos(body).y;
    for (int i = 0; i < 75; ++i) {
        Steps(1);
        highest = std::max(highest, Pos(body).y);
        // Checked in each step because passing the floor or the lava, at y -4 to -2, must not
        // switch the state to grounded or onLava.
        EXPECT_EQ(body.objectState, State::knockedAway);
    }
    EXPECT_GT(highest - 0.5f, 3.0f);  // its bottom passed the ceiling's top
    EXPECT_LT(Pos(body).y, -5.0f);
    // The given speed has a positive x, yet the body ends up on the left: the direction argument
    // decides the side.
    EXPECT_LT(Pos(body).x, 0.0f);
}
