/*
 * Launches the two projectile enemies high above the floors and steps the simulation to see how
 * they meet walls, zones and the player. Shot spawns an enemy from its template and gives it a
 * velocity, Wall puts a box in its path, and Steps or StepsUntil moves time on by 0.02 s a step.
 * Stomps and side hits are called directly on the enemy instead of being played out as collisions.
 * Several tests run both flight directions, because facing and flipping are mirrored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "CombatTestSupport.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/enemies/Arrow.hpp"
#include "game/enemies/Dartfin.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using State = ObjectPhysics::ObjectState;

namespace {

constexpr const char* kDartfin = "templates/enemies/Dartfin.json";
constexpr const char* kArrow = "templates/enemies/Arrow.json";
// High above the fixture's floors, so only the walls a test makes are in the way.
constexpr float kY = 30.0f;

class ProjectileEnemiesTest : public CombatTest {
  protected:
    static int Score() { return GlobalVariables::score; }
    // A wall box on the "Ground" layer (or a trigger zone there) whose face toward x0 sits at `face`.
    GameObject& Wall(float face, bool fromLeft, bool trigger = false) {
        GameObject& go = engine().CreateGameObject(trigger ? "Zone" : "Wall");
        go.SetLayer(engine().layers().NameToLayer("Ground"));
        // The box is 1 wide, so its centre lies half a unit behind the face: for a shot from the
        // left and a face at 5, the centre is 5.5 and the box spans 5 to 6.
        go.transform().SetPosition({fromLeft ? face + 0.5f : face - 0.5f, kY, 0.0f});
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.0f, 2.0f});
        box->SetIsTrigger(trigger);
        return go;
    }
    template <class T>
    T& Shot(const char* path, float x, Vector2 velocity) {
        // The velocity is set before any step runs, so the first step already flies at full speed.
        T& shot = Enemy<T>(path, {x, kY});
        shot.SetRealVelocity(velocity);
        return shot;
    }
};

}  // namespace

TEST_F(ProjectileEnemiesTest, ADartfinHittingAWallIsKnockedAwayBackwardsForNothing) {
    Wall(kX - 3, false);
    Dartfin& fish = Shot<Dartfin>(kDartfin, kX, {-10, 0});
    const int score = Score();
    // Three units at speed 10 take 0.3 s, about 15 steps, so 50 leaves ample room.
    ASSERT_GT(StepsUntil([&] { return fish.objectState == State::knockedAway; }, 50), 0);
    // It flew left into the wall, so being knocked backwards means moving right.
    EXPECT_FALSE(fish.movingLeft);
    EXPECT_TRUE(fish.GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(Score(), score);
}

TEST_F(ProjectileEnemiesTest, AStompedDartfinDriftsOnUpsideDownAtSpeedOneForAHundred) {
    PimboMovement& m = Standing(combattest::kSmall);
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left);
        Dartfin& fish = Shot<Dartfin>(kDartfin, kX + 10, {left ? -6.0f : 6.0f, 0});
        Steps(1);
        // It points along its flight; a rightward one is drawn flipped so it stays upright.
        EXPECT_NEAR(fish.transform().eulerAngles().z, left ? 0.0f : 180.0f, 1e-3f);
        EXPECT_EQ(fish.GetComponent<engine::SpriteRenderer>()->flipY, !left);
        const int score = Score();
        // The player is made to fall, so the upward speed checked below can only come from the
        // bounce.
        body().SetVelocity({0, -3});
        fish.hitByStomp(m.gameObject());
        EXPECT_EQ(fish.objectState, State::knockedAway);
        EXPECT_EQ(fish.movingLeft, left);
        // The speed is 1 in both passes; the direction is carried by movingLeft, not by the sign.
        EXPECT_EQ(fish.velocity.x, 1.0f);
        // Only the leftward fish changes here, as the rightward one was flipped already.
        EXPECT_TRUE(fish.GetComponent<engine::SpriteRenderer>()->flipY);
        EXPECT_GT(velocity().y, 5.0f);
        EXPECT_EQ(Score(), score + 100);
    }
}

TEST_F(ProjectileEnemiesTest, TheAppearSoundPlaysOnTheFirstSightOnly) {
    Dartfin& fish = Enemy<Dartfin>(kDartfin, {kX, kY}, false);
    auto* audio = fish.GetComponent<engine::AudioSource>();
    Steps(1);
    fish.OnBecameVisible();
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_TRUE(fish.enabled());
    Steps(30);  // the sound is over
    ASSERT_FALSE(audio->isPlaying());
    fish.OnBecameInvisible();
    fish.OnBecameVisible();
    EXPECT_FALSE(audio->isPlaying());
    EXPECT_TRUE(fish.isVisible);
}

// Speed 10, one step 0.02 s: the look-ahead of 0.2 finds a wall 0.15 ahead, and the arrow sticks
// (0.15 + 0.1) / 10 = 0.025 s later, 0.1 beyond the hit point; 1 s later it fades over 0.5 s and is gone.
TEST_F(ProjectileEnemiesTest, AnArrowSticksIntoTheWallItFindsAheadEitherWay) {
    for (const float dir : {1.0f, -1.0f}) {
        SCOPED_TRACE(dir);
        // Starts over, so the wall and arrow of the first pass cannot get in the way of the
        // second.
        Reload();
        // After its first step of 0.2 the arrow is 0.15 from the face.
        const float face = kX + dir * (0.2f + 0.15f);
        Wall(face, dir > 0);
        Arrow& arrow = Shot<Arrow>(kArrow, kX, {dir * 10, 0});
        // The arrow is destroyed at the end of its fade, so its end is watched through a handle.
        engine::Handle<Arrow> alive = engine::HandleOf(&arrow);
        Steps(1);
        ASSERT_TRUE(arrow.stuckInWall);
        ASSERT_TRUE(arrow.hit.has_value());
        EXPECT_NEAR(arrow.hit->distance, 0.15f, 1e-3f);
        EXPECT_EQ(arrow.GetComponent<engine::SpriteRenderer>()->sortingOrder, arrow.stuckOrderInLayer);
        EXPECT_TRUE(arrow.IsInvoking("StickInGround"));
        Steps(1);  // 0.02 s: not yet
        EXPECT_TRUE(arrow.IsInvoking("StickInGround"));
        Steps(1);  // 0.04 s
        EXPECT_FALSE(arrow.IsInvoking("StickInGround"));
        EXPECT_NEAR(arrow.transform().position().x, face + dir * 0.1f, 1e-3f);
        EXPECT_EQ(arrow.movement, ObjectPhysics::ObjectMovement::still);
        EXPECT_FALSE(arrow.GetComponent<engine::BoxCollider2D>()->enabled());
        EXPECT_FALSE(arrow.rotateToMovement);
        // Stays 1 s, then fades for 0.5 s.
        Steps(49);
        // These 49 steps are 0.98 s, just short of the full second, so the fade has not begun.
        EXPECT_EQ(arrow.GetComponent<engine::SpriteRenderer>()->color.a, 1.0f);
        // One step of the stay and 25 of the fade remain, and the tolerance of 2 covers the steps
        // in which the timers fire. The handle is tested first, so a removed arrow is never
        // dereferenced.
        const int gone = StepsUntil([&] { return !alive || alive->destroyRequested(); }, 60);
        EXPECT_NEAR(gone, 27, 2);
    }
}

TEST_F(ProjectileEnemiesTest, AnArrowFliesThroughTriggerZonesAndSticksInTheWallBehind) {
    // The zone is on the same layer as the wall, so only its trigger flag lets the arrow pass.
    Wall(kX + 0.5f, true, true);
    Wall(kX + 3.0f, true);
    Arrow& arrow = Shot<Arrow>(kArrow, kX, {10, 0});
    ASSERT_GT(StepsUntil([&] { return arrow.movement == ObjectPhysics::ObjectMovement::still; }, 50), 0);
    // The wall's face at 3.0 plus the 0.1 the arrow sinks in.
    EXPECT_NEAR(arrow.transform().position().x, kX + 3.1f, 1e-3f);
}

TEST_F(ProjectileEnemiesTest, StompingAnArrowHurtsAndTouchingItFromTheSideHurtsAndRemovesIt) {
    PimboMovement& m = Standing(combattest::kBig);
    Arrow& stomped = Shot<Arrow>(kArrow, kX + 10, {-10, 0});
    const int score = Score();
    stomped.hitByStomp(m.gameObject());
    EXPECT_TRUE(m.damaged);
    EXPECT_FALSE(stomped.gameObject().destroyRequested());
    EXPECT_EQ(Score(), score);

    // A reload separates the halves, so damage from the stomp cannot satisfy the check on the side
    // hit.
    Reload();
    PimboMovement& walker = Standing(combattest::kBig);
    Arrow& touched = Shot<Arrow>(kArrow, kX + 10, {-10, 0});
    touched.hitOnSide(walker.gameObject());
    EXPECT_TRUE(walker.damaged);
    EXPECT_TRUE(touched.gameObject().destroyRequested());
}

TEST_F(ProjectileEnemiesTest, AnArrowAtRestLooksAheadWithoutARay) {
    Wall(kX + 0.3f, true);
    Arrow& arrow = Shot<Arrow>(kArrow, kX, {0, 0});
    Steps(3);
    EXPECT_FALSE(arrow.stuckInWall);
    // Without movement the direction is the zero vector; there is no length to normalise by.
    EXPECT_EQ(arrow.FlightDirection(), Vector2::zero());
}
