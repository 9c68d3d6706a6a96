/*
 * Drives a spawned player by key presses in 0.02 s steps and checks ground pounds, crouching and
 * crawling through the player's flags, speed and collider. A pound goes from a hanging somersault
 * through a fast fall to a landing lock, and the tests look at it, or interrupt it, at chosen
 * points. Times become step counts, so the 0.5 s somersault is 25 steps. The start positions rely
 * on the layout of the fixture level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "game/level/IGroundPoundable.hpp"

using namespace game;
using engine::Vector2;
using playertest::PlayerLevelTest;

namespace {

// Sits on the ground object to record who landed on it and how often; the count shows that one
// pound is reported once, not again during the landing lock.
class PoundCounter : public engine::Component, public IGroundPoundable {
  public:
    int pounds = 0;
    PimboMovement* by = nullptr;
    void OnGroundPound(PimboMovement& player) override {
        ++pounds;
        by = &player;
    }
};

class PlayerPoundTest : public PlayerLevelTest {
  protected:
    // In the air over the runway, falling.
    void Airborne(float height = 10.0f) {
        Spawn({-100.0f, height});
        Steps(3);
        ASSERT_FALSE(player().onGround);
    }
    // The key is down for a single step, which only reads it; the pound shows in the next physics
    // step, so a check needs one more step after this call.
    void TapDown() {
        Press("downArrow");
        Steps(1);
        Release("downArrow");
    }
};

}  // namespace

TEST_F(PlayerPoundTest, APoundHangsForTheSomersaultThenFallsFastAndLandsOnWhatItHits) {
    auto* counter = engine().Find("Runway")->AddComponent<PoundCounter>();
    Airborne();
    TapDown();
    Steps(1);
    ASSERT_TRUE(player().groundPounding);
    ASSERT_TRUE(player().groundPoundRotating);
    const float hangY = position().y;
    EXPECT_EQ(velocity(), Vector2::zero());
    Steps(20);  // 0.4 s of the 0.5 s somersault
    EXPECT_TRUE(player().groundPoundRotating);
    EXPECT_NEAR(position().y, hangY, 1e-4f);

    float capped = 0.0f;
    OnStep([&] {
        // Zero means nothing recorded yet, so only the first step after the somersault is kept.
        // The probe runs before the world step, which is why it sees the speed just as the player
        // left it.
        if (!player().groundPoundRotating && capped == 0.0f) capped = velocity().y;
    });
    Steps(6);
    EXPECT_FALSE(player().groundPoundRotating);
    EXPECT_NEAR(capped, -15.0f, 1e-3f);  // the fall of 1.5 x 11 is cut to 1.5 x the terminal velocity
    for (int i = 0; i < 100 && !player().groundPoundLanded; ++i) Steps(1);
    ASSERT_TRUE(player().groundPoundLanded);
    EXPECT_EQ(counter->pounds, 1);
    EXPECT_EQ(counter->by, &player());
    engine::GameObject* dust = engine().Find("GroundPoundDust");
    ASSERT_NE(dust, nullptr);
    EXPECT_NEAR(dust->transform().position().y, position().y - player().colliderY / 2.0f, 0.05f);
    Steps(12);  // the landing lock lasts 0.25 s
    EXPECT_TRUE(player().groundPounding);
    Steps(1);
    EXPECT_FALSE(player().groundPounding);
    EXPECT_FALSE(player().groundPoundLanded);
    EXPECT_EQ(counter->pounds, 1);
}

TEST_F(PlayerPoundTest, UpHeldCancelsTheFallButNotTheSomersault) {
    Airborne(20.0f);
    TapDown();
    Steps(1);
    ASSERT_TRUE(player().groundPoundRotating);
    Press("upArrow");
    Steps(10);
    EXPECT_TRUE(player().groundPounding);
    EXPECT_TRUE(player().groundPoundRotating);
    // The 10 steps before were 0.2 s, inside the 0.5 s somersault; 30 more reach 0.8 s, when the
    // fall has begun and the held key can end it.
    Steps(30);
    EXPECT_FALSE(player().groundPounding);
    EXPECT_FALSE(player().crouchPressedInAir);
    EXPECT_FLOAT_EQ(body().gravityScale(), player().fallgravity);
    Release("upArrow");
    ASSERT_TRUE(Settle(300));
    EXPECT_FALSE(player().groundPoundLanded);
}

TEST_F(PlayerPoundTest, AJumpPressedInTheLandingLockWaitsForItsEnd) {
    Airborne(4.0f);
    TapDown();
    for (int i = 0; i < 200 && !player().groundPoundLanded; ++i) Steps(1);
    ASSERT_TRUE(player().groundPoundLanded);
    // Pressed 0.08 s into the 0.25 s lock: still buffered when the lock ends 0.17 s later.
    Steps(3);
    Press("space");
    int jumpedAt = 0;
    // Counting starts at 4 because three steps have passed since the landing. Twelve steps are
    // 0.24 s and thirteen 0.26 s, so the 0.25 s lock runs out in frame 13.
    for (int frame = 4; frame <= 30 && velocity().y <= 1.0f; ++frame) {
        Steps(1);
        jumpedAt = frame;
    }
    EXPECT_GT(velocity().y, 1.0f);
    EXPECT_FALSE(player().groundPounding);
    EXPECT_EQ(jumpedAt, 14);  // the first step after the lock ended in frame 13
}

TEST_F(PlayerPoundTest, APoundStartedJustAboveTheGroundStillSomersaultsFirst) {
    Spawn({-100.0f, 1.2f});
    Steps(1);
    ASSERT_FALSE(player().onGround);
    TapDown();
    Steps(1);
    ASSERT_TRUE(player().groundPoundRotating);
    Steps(20);
    EXPECT_TRUE(player().groundPoundRotating);
    EXPECT_FALSE(player().onGround);
    // Together with the 20 steps above this is 0.56 s: past the somersault, with a few steps left
    // for the short drop.
    Steps(8);
    EXPECT_TRUE(player().groundPoundLanded);
}

TEST_F(PlayerPoundTest, CrouchInTheAirWithoutThePoundMoveDoesNothingAndClearsOnLanding) {
    Spawn({-100.0f, 6.0f});
    player().canGroundPound = false;
    Steps(3);
    TapDown();
    Steps(1);
    EXPECT_TRUE(player().crouchPressedInAir);
    EXPECT_FALSE(player().groundPounding);
    ASSERT_TRUE(Settle(300));
    Steps(1);
    EXPECT_FALSE(player().crouchPressedInAir);
}

TEST_F(PlayerPoundTest, StoppingThePoundInTheSomersaultMeansNoFall) {
    Airborne(20.0f);
    TapDown();
    Steps(1);
    ASSERT_TRUE(player().groundPoundRotating);
    player().StopGroundPound();
    EXPECT_FALSE(player().groundPounding);
    EXPECT_FLOAT_EQ(body().gravityScale(), player().riseGravity);
    EXPECT_FALSE(player().IsInvoking("GroundPoundFall"));
    // 0.8 s is longer than the whole somersault, so a fall still scheduled would have started by
    // now and shown up in the flag or as the pound's speed of -15.
    Steps(40);
    EXPECT_FALSE(player().groundPounding);
    EXPECT_GT(velocity().y, -15.0f);
}

TEST_F(PlayerPoundTest, AnUnderwaterPoundIsCancelledASecondAfterItsTimingBegan) {
    Spawn({205.0f, -0.8f});
    Steps(3);
    ASSERT_TRUE(player().swimming);
    TapDown();
    Steps(1);
    ASSERT_TRUE(player().groundPounding);
    EXPECT_TRUE(player().groundPoundInWater);
    Steps(45);  // the somersault and the start of the fall
    EXPECT_TRUE(player().groundPounding);
    // The 45 steps before were 0.9 s, short of the one second limit; ten more make 1.1 s.
    Steps(10);
    EXPECT_FALSE(player().groundPounding);
    EXPECT_TRUE(player().swimming);
}

TEST_F(PlayerPoundTest, CrouchingShrinksTheColliderAndStandingRestoresIt) {
    Spawn({-100.0f, 0.6f});
    ASSERT_TRUE(Settle());
    const Vector2 standing = box().size();
    Press("downArrow");
    Steps(2);
    EXPECT_TRUE(player().inCrouchState);
    EXPECT_NEAR(box().size().y, 0.5f, 1e-5f);
    // Half the height below an offset of -0.25 puts the bottom edge at -0.5 and the top at 0, so
    // the collider shrinks from above and the feet stay put.
    EXPECT_NEAR(box().offset().y, -0.25f, 1e-5f);
    EXPECT_NEAR(box().size().x, standing.x, 1e-5f);
    Release("downArrow");
    Steps(2);
    EXPECT_FALSE(player().inCrouchState);
    EXPECT_NEAR(box().size().y, standing.y, 1e-5f);
    EXPECT_NEAR(box().offset().y, 0.0f, 1e-5f);
}

TEST_F(PlayerPoundTest, ASmallFormCrawlsFromAStandstillUnderALowCeiling) {
    Spawn({47.0f, 0.6f});
    ASSERT_TRUE(Settle());
    Press("downArrow");
    Steps(2);
    Press("rightArrow");
    float fastest = 0.0f;
    // From x = 47 to 60 is 13 units, about 3.7 s at 3.5 per second; 200 steps give 4 s.
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        fastest = std::max(fastest, velocity().x);
        EXPECT_TRUE(player().isCrawling || i < 2);
    }
    EXPECT_GT(position().x, 60.0f);           // all the way under the ceiling from x = 50 to 60
    EXPECT_LE(fastest, 3.5f + 0.4f + 1e-3f);  // the halved walking cap, overshot by one step's force at most
    EXPECT_GE(fastest, 3.5f);
}

TEST_F(PlayerPoundTest, StandingUpTheLowCeilingStopsTheWalk) {
    Spawn({47.0f, 0.6f});
    ASSERT_TRUE(Settle());
    Press("rightArrow");
    Steps(150);
    // The ceiling's side at x = 50 stops a body of half width 0.35 with its centre at 49.65; 0.02
    // is tolerance.
    EXPECT_LT(position().x, 50.0f - 0.35f + 0.02f);
}

TEST_F(PlayerPoundTest, CrawlingStartsOnlyFromAStandstillAndOnlyForTheSmallForm) {
    Spawn({-100.0f, 0.6f});
    ASSERT_TRUE(Settle());
    // Moving, then crouching: it slides to a stop without crawling.
    Press("rightArrow");
    Steps(30);
    Press("downArrow");
    int slid = 0;
    for (; slid < 200 && std::fabs(velocity().x) >= 0.05f; ++slid) {
        Steps(1);
        // The crouch key needs a step to be read before the state follows, so the first two rounds
        // are not checked. The count after the loop proves that later rounds were.
        if (slid > 1) {
            EXPECT_TRUE(player().inCrouchState);
            EXPECT_FALSE(player().isCrawling);
        }
    }
    EXPECT_GT(slid, 3);
    // Stopped with the input still held: now it crawls.
    Steps(3);
    EXPECT_TRUE(player().isCrawling);
    // A tiny form with the crawl switched on cannot crawl.
    player().powerupState = PowerupState::tiny;
    Steps(1);
    EXPECT_FALSE(player().isCrawling);
}

TEST_F(PlayerPoundTest, WalkingOffALedgeCrouchedStaysCrouchedUntilTheLanding) {
    // The wall area's floor ends at x = 30.
    Spawn({29.0f, 0.6f});
    ASSERT_TRUE(Settle());
    Press("downArrow");
    Steps(2);
    ASSERT_TRUE(player().inCrouchState);
    for (int i = 0; i < 60 && player().onGround; ++i) {
        // Speed is set anew before each step so that ground drag cannot stop the crouched player
        // short of the edge; the vertical part is kept for gravity to act on.
        body().SetVelocity({4.0f, velocity().y});
        Steps(1);
    }
    ASSERT_FALSE(player().onGround);
    Release("downArrow");
    Steps(3);
    EXPECT_TRUE(player().inCrouchState);
}
