/*
 * Checks the player's vertical movement against numbers: buffered, standing, moving, spin and wall
 * jumps, swimming strokes, and what follows from hitting a ceiling or an enemy. Speeds change
 * again soon after a launch, so several tests register a step callback that records the first
 * matching velocity and compare that value after the frames have run. Rise times are read as
 * airtimer minus the current time, because airtimer holds the moment at which the rise ends. Tests
 * with several cases reload the level between them so that no state carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"

using namespace game;
using engine::Vector2;
using playertest::PlayerLevelTest;

namespace {

class PlayerJumpTest : public PlayerLevelTest {
  protected:
    void StandOnRunway(float x = -100.0f) {
        Spawn({x, 0.6f});
        ASSERT_TRUE(Settle());
    }
    // Frames from the spawn until the frame whose physics step finds the ground.
    int FramesToLand(Vector2 from) {
        // Starting from a fresh level makes the fall repeatable: a later spawn from the same point
        // lands in the same frame, and the tests time their key presses by that.
        Reload();
        Spawn(from);
        for (int frame = 1; frame < 500; ++frame) {
            Steps(1);
            if (player().onGround) return frame;
        }
        // No landing within 499 frames. The callers' ASSERT_GT on the result stops the test in
        // that case.
        return -1;
    }
};

}  // namespace

TEST_F(PlayerJumpTest, AJumpPressedShortlyBeforeLandingStartsInTheStepAfterTheLanding) {
    const Vector2 from{-100.0f, 6.0f};
    const int land = FramesToLand(from);
    // Makes sure that the earliest press, 15 frames before the landing, falls on a frame that
    // exists.
    ASSERT_GT(land, 20);
    struct Case {
        float secondsBefore;
        bool jumps;
    };
    // The two cases lie on either side of the buffer time: 0.2 s is 10 frames before the landing
    // and still counts, 0.3 s is 15 frames and has run out.
    for (const Case c : {Case{0.2f, true}, Case{0.3f, false}}) {
        SCOPED_TRACE(c.secondsBefore);
        Reload();
        Spawn(from);
        // Rounded and not cut off, because the float quotient can fall just below the whole
        // number, and 9.99 would become 9.
        const int pressFrame = land - static_cast<int>(std::lround(c.secondsBefore / kStep));
        int jumpedAt = -1;
        for (int frame = 1; frame <= land + 20; ++frame) {
            if (frame == pressFrame) Press("space");
            // The key is down for one frame only, so a jump after the landing comes from the
            // buffer and not from a key still held.
            if (frame == pressFrame + 1) Release("space");
            Steps(1);
            if (frame > land && jumpedAt < 0 && velocity().y > 1.0f) jumpedAt = frame;
        }
        if (c.jumps) {
            EXPECT_EQ(jumpedAt, land + 1);
        } else {
            EXPECT_EQ(jumpedAt, -1);
            EXPECT_TRUE(player().onGround);
        }
    }
}

TEST_F(PlayerJumpTest, StandingAndMovingJumpsTakeTheirImpulseAndRisingTime) {
    struct Case {
        float speed;
        float impulse;
        float rise;
    };
    // Moving means faster than walkJumpSpeedRequired (1): exactly 1 is a standing jump.
    const Case cases[] = {{0.0f, 11.0f, 1.0f}, {1.0f, 11.0f, 1.0f}, {1.5f, 12.0f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Reload();
        StandOnRunway();
        float vy = 0.0f;
        float start = 0.0f;
        OnStep([&] {
            // A vy of zero means that nothing has been recorded yet, so only the first upward
            // speed is kept, together with its time.
            if (vy == 0.0f && velocity().y > 0.0f) {
                vy = velocity().y;
                start = engine().time().time();
            }
        });
        player().FlipTo(true);
        body().SetVelocity({c.speed, 0.0f});
        player().onJumpPressed();
        // The ground drag would stop a moving player before the step; the jump reads the speed it has.
        player().direction = Vector2(c.speed > 0.0f ? 1.0f : 0.0f, 0.0f);
        player().moveInput = player().direction;
        Steps(1);
        EXPECT_NEAR(vy, c.impulse, 1e-4f);
        // For the 1.5 case the rise must end 1.5 s after the launch, and for both slower cases 1 s
        // after it.
        EXPECT_NEAR(player().airtimer - start, c.rise, 1e-4f);
    }
}

TEST_F(PlayerJumpTest, HoldingJumpKeepsTheRiseAndLettingGoEndsIt) {
    StandOnRunway();
    Press("space");
    Steps(2);
    EXPECT_NEAR(velocity().y, 11.0f, 1e-4f);
    Steps(10);
    // Only 12 steps, 0.24 s, of the one-second rise have passed, so the speed must not have
    // dropped at all.
    EXPECT_NEAR(velocity().y, 11.0f, 1e-4f);  // rise gravity 0 while held
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.0f);
    Release("space");
    Steps(1);
    // The rise ends in that step; afterwards the peak gravity holds while the body still moves up.
    EXPECT_FLOAT_EQ(body().gravityScale(), player().fallgravity);
    // Letting go moves the end of the rise into the past, although most of its second was still
    // left.
    EXPECT_LT(player().airtimer, engine().time().time());
    EXPECT_LT(velocity().y, 11.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(body().gravityScale(), player().peakGravity);
}

TEST_F(PlayerJumpTest, ABounceUsesTheMovingJumpAndHalfOfItInWater) {
    StandOnRunway();
    // The player is standing still, yet the bounce takes the moving jump's 12 and 1.5 s, not the
    // standing 11 and 1 s. It takes effect inside the call, so no step is run before the checks.
    player().Jump(1.0f, true);
    EXPECT_NEAR(velocity().y, 12.0f, 1e-4f);
    EXPECT_NEAR(player().airtimer - engine().time().time(), 1.5f, 1e-4f);
    EXPECT_FALSE(player().onGround);
    Reload();
    StandOnRunway();
    // Set by hand on dry ground. No frame runs before the jump, so nothing can reset the flag, and
    // the impulse is 12 halved, or 6.
    player().swimming = true;
    player().Jump(1.0f, true);
    EXPECT_NEAR(velocity().y, 6.0f, 1e-4f);
}

TEST_F(PlayerJumpTest, ASpinJumpRisesFromItsOwnImpulseAndKeepsTheHorizontalSpeed) {
    StandOnRunway();
    ASSERT_TRUE(player().canSpinJump);
    float vy = 0.0f;
    float vx = 0.0f;
    float start = 0.0f;
    OnStep([&] {
        if (vy == 0.0f && velocity().y > 0.0f) {
            vy = velocity().y;
            vx = velocity().x;
            start = engine().time().time();
        }
    });
    Press("rightArrow");
    Steps(20);
    // Taken just before the spin press, as the reference for the horizontal speed at launch.
    const float speed = velocity().x;
    Press("z");
    Steps(1);
    EXPECT_TRUE(log().Contains("spin!"));
    EXPECT_TRUE(player().spinning);
    // The spin jump has 1.1 times the standing impulse, 12.1, even though the player is walking.
    EXPECT_NEAR(vy, 11.0f * 1.1f, 1e-4f);
    EXPECT_NEAR(vx, speed, 0.3f);  // the step's own walking force aside, no change
    EXPECT_NEAR(player().airtimer - start, 0.6f, 1e-4f);
    // Holding spin keeps the rise; letting go of it (jump not held) ends it.
    Steps(10);
    // Eleven steps, 0.22 s, are within the 0.6 s rise, so the launch speed is still whole.
    EXPECT_NEAR(velocity().y, 12.1f, 1e-4f);
    Release("z");
    Steps(1);
    EXPECT_FLOAT_EQ(body().gravityScale(), player().fallgravity);
    // The spin ends on landing.
    ASSERT_TRUE(Settle(300));
    EXPECT_FALSE(player().spinning);
}

TEST_F(PlayerJumpTest, TheLaterOfAJumpAndASpinPressDecidesTheBufferedJump) {
    const Vector2 from{-100.0f, 4.0f};
    const int land = FramesToLand(from);
    ASSERT_GT(land, 10);
    for (const bool spinLast : {true, false}) {
        SCOPED_TRACE(spinLast);
        Reload();
        Spawn(from);
        // Both presses in the air, 0.1 s apart, the later one 0.1 s before the landing.
        const char* first = spinLast ? "space" : "z";
        const char* second = spinLast ? "z" : "space";
        for (int frame = 1; frame <= land + 5; ++frame) {
            // This press comes 0.2 s before the landing, which is still within the buffer time.
            // Either press alone would give a jump, so only their order can decide which kind it
            // is.
            if (frame == land - 10) Press(first);
            if (frame == land - 5) Press(second);
            Steps(1);
        }
        EXPECT_GT(velocity().y, 1.0f);
        EXPECT_EQ(player().spinning, spinLast);
        // Both keys were held through the loop and are let go here, so the next case does not
        // begin with a key down.
        Release("space");
        Release("z");
        Steps(1);
    }
}

TEST_F(PlayerJumpTest, WithoutTheSpinMoveTheSpinActionDoesNothing) {
    StandOnRunway();
    player().canSpinJump = false;
    log().Clear();
    Press("z");
    Steps(3);
    EXPECT_FALSE(log().Contains("spin!"));
    EXPECT_FALSE(player().spinPressed);
    // Zero means that no jump is buffered, so the refused spin must not leave a plain jump waiting
    // either.
    EXPECT_EQ(player().jumpTimer, 0.0f);
    EXPECT_TRUE(player().onGround);
}

TEST_F(PlayerJumpTest, FallingAgainstAWallSlidesAndAJumpPushesAwayFromIt) {
    Spawn({19.0f, 12.0f});
    float slideFall = 0.0f;
    OnStep([&] {
        // Keeps the speed of the latest sliding step, so the check below sees the settled value
        // and not the speed at first contact.
        if (player().wallSliding) slideFall = velocity().y;
    });
    Press("rightArrow");
    // Waits for the slide instead of counting frames, with a limit of 100 so that a failure ends
    // at the assertion below.
    for (int i = 0; i < 100 && !player().wallSliding; ++i) Steps(1);
    ASSERT_TRUE(player().wallSliding);
    EXPECT_TRUE(player().facingRight);
    Steps(30);
    ASSERT_TRUE(player().wallSliding);
    EXPECT_NEAR(slideFall, -10.0f / 3.0f, 1e-4f);  // a third of the terminal velocity
    EXPECT_NEAR(velocity().x, 0.0f, 1e-4f);
    auto* animator = player().GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool("isWallSliding"));
    EXPECT_FALSE(animator->GetBool("onGround"));

    Vector2 launched;
    float rise = 0.0f;
    OnStep([&] {
        if (launched.y == 0.0f && velocity().y > 0.0f) {
            launched = velocity();
            rise = player().airtimer - engine().time().time();
        }
    });
    Press("space");
    Steps(2);
    // A wall jump has 0.75 of the moving jump: 9 upward from 12, and a rise of 1.125 s from 1.5.
    EXPECT_NEAR(launched.y, 0.75f * 12.0f, 1e-4f);
    EXPECT_NEAR(launched.x, -11.0f, 1e-4f);
    EXPECT_NEAR(rise, 0.75f * 1.5f, 1e-4f);
    // The right arrow is still held, so the jump itself has turned the player away from the wall.
    EXPECT_FALSE(player().facingRight);
    EXPECT_FALSE(player().wallSliding);
}

TEST_F(PlayerJumpTest, HoldingAwayFromTheWallLetsGoOnlyAfterAQuarterSecond) {
    Spawn({19.0f, 25.0f});
    Press("rightArrow");
    for (int i = 0; i < 100 && !player().wallSliding; ++i) Steps(1);
    ASSERT_TRUE(player().wallSliding);
    Release("rightArrow");
    Press("leftArrow");
    Steps(12);  // 0.24 s of input away (the first frame only reads the key)
    EXPECT_TRUE(player().wallSliding);
    // Fifteen frames, less the one that only reads the key, give 0.28 s, just past the quarter
    // second.
    Steps(3);
    EXPECT_FALSE(player().wallSliding);
}

TEST_F(PlayerJumpTest, RisingTowardAWallWithAJumpBufferedWallJumpsAtOnce) {
    Spawn({19.55f, 6.0f});  // the wall probe (half the height + 0.03) reaches x = 20.08
    Steps(1);
    // An upward speed means that the player is not falling, so this jump has to come without a
    // slide before it.
    body().SetVelocity({0.0f, 3.0f});
    Press("rightArrow");
    Press("space");
    Vector2 launched;
    OnStep([&] {
        if (launched.x == 0.0f && velocity().x < -1.0f) launched = velocity();
    });
    Steps(3);
    // The same launch as from a slide: 11 away from the wall and 0.75 times 12 upward.
    EXPECT_NEAR(launched.x, -11.0f, 1e-4f);
    EXPECT_NEAR(launched.y, 9.0f, 1e-4f);
    EXPECT_FALSE(player().facingRight);
}

TEST_F(PlayerJumpTest, CarryingWithoutTheCarryWallJumpFindsNoWall) {
    Spawn({19.0f, 25.0f});
    player().carrying = true;
    Press("leftShift");  // letting go of run would throw the carried object
    Press("rightArrow");
    Steps(40);
    // Still in the air, so standing on the ground cannot be why no slide began.
    ASSERT_FALSE(player().onGround);
    EXPECT_FALSE(player().wallSliding);
    EXPECT_FALSE(player().CheckWall(true));
    // Only this flag is changed while the same key stays held, so the different answer below comes
    // from the flag and not from the distance to the wall.
    player().canWallJumpWhenHoldingObject = true;
    Steps(5);
    EXPECT_TRUE(player().CheckWall(true));
}

TEST_F(PlayerJumpTest, InWaterTheSinkIsSlowAndStrokesRiseToTheirCap) {
    Spawn({205.0f, 2.0f});
    for (int i = 0; i < 100 && !player().swimming; ++i) Steps(1);
    ASSERT_TRUE(player().swimming);
    float afterCaps = 0.0f;
    OnStep([&] { afterCaps = velocity().y; });
    Steps(40);
    EXPECT_NEAR(afterCaps, -2.0f, 1e-3f);  // sinking is cut to swimTerminalVelocity
    EXPECT_FLOAT_EQ(body().gravityScale(), player().swimGravity);
    EXPECT_FLOAT_EQ(body().drag(), player().swimDrag);

    // One stroke adds its impulse to the sinking speed.
    float before = 0.0f;
    float after = 0.0f;
    BeforeStep([&] { before = velocity().y; });
    OnStep([&] { after = velocity().y; });
    Press("space");
    Steps(1);
    Release("space");
    // The sinking speed before the step may be slightly past the cap, so it is cut to -2 here too.
    // A stroke from there gives -2 + 5 = 3.
    EXPECT_NEAR(after - std::max(before, -2.0f), 5.0f, 1e-3f);
    // The stroke uses up the buffered press, so one press cannot give a second stroke in the next
    // step.
    EXPECT_EQ(player().jumpTimer, 0.0f);
    // Strokes in two steps running take it past twice swimTerminalVelocity; the next step cuts the rise to 4.
    BeforeStep({});
    Steps(20);
    // Calling the handler directly puts two presses into consecutive steps, with no key release
    // needed in between.
    player().onJumpPressed();
    Steps(1);
    player().onJumpPressed();
    Steps(1);
    EXPECT_GT(after, 4.5f);
    Steps(1);
    EXPECT_NEAR(after, 4.0f, 1e-4f);
    EXPECT_TRUE(player().swimming);
}

TEST_F(PlayerJumpTest, LeavingWaterWhileRisingJumpsOutAndWhileFallingDoesNot) {
    Spawn({205.0f, -4.0f});
    Steps(3);
    ASSERT_TRUE(player().swimming);
    body().SetVelocity({0.0f, 4.0f});
    bool left = false;
    float vyAfter = 0.0f;
    for (int i = 0; i < 200 && !left; ++i) {
        // The speed is set again in each frame, so drag and gravity cannot stop the player before
        // the surface.
        body().SetVelocity({0.0f, 4.0f});
        Steps(1);
        if (!player().swimming) {
            left = true;
            vyAfter = velocity().y;
        }
    }
    ASSERT_TRUE(left);
    // Leaving the water upward gives 0.75 of the standing jump, or 8.25, more than the 4 set
    // above.
    EXPECT_NEAR(vyAfter, 11.0f * 0.75f, 1e-4f);

    Reload();
    // The player starts above a second volume, falls into it and leaves it still falling. The loop
    // stops in the first frame outside, so the speed is read right at the exit.
    Spawn({242.0f, 9.0f});
    bool entered = false;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        entered = entered || player().swimming;
        if (entered && !player().swimming) break;
    }
    ASSERT_TRUE(entered);
    EXPECT_FALSE(player().swimming);
    EXPECT_LT(velocity().y, 0.0f);  // no jump out of it
}

TEST_F(PlayerJumpTest, LeavingOneOfTwoOverlappingWaterVolumesKeepsSwimming) {
    // The small volume sits inside the large one (x 194 to 198 of 190 to 210).
    Spawn({196.0f, -3.0f});
    Steps(3);
    ASSERT_TRUE(player().swimming);
    Press("rightArrow");
    Steps(80);
    // Past 198 the small volume is behind while the large one still reaches to 210, so leaving one
    // volume must not clear the swimming state by itself.
    EXPECT_GT(position().x, 199.0f);
    EXPECT_TRUE(player().swimming);
}

TEST_F(PlayerJumpTest, AJumpDuringAnUnderwaterPoundIsAPlainHalfHeightJump) {
    Spawn({205.0f, -1.5f});
    Steps(3);
    ASSERT_TRUE(player().swimming);
    ASSERT_FALSE(player().onGround);
    Press("downArrow");
    Steps(1);
    Release("downArrow");
    Steps(1);
    ASSERT_TRUE(player().groundPounding);
    // Waits out the rotating part of the pound, up to 60 frames. The assertions below then require
    // the pound itself to be still going on.
    for (int i = 0; i < 60 && player().groundPoundRotating; ++i) Steps(1);
    ASSERT_FALSE(player().groundPoundRotating);
    ASSERT_TRUE(player().groundPounding);
    float vy = 0.0f;
    OnStep([&] {
        if (vy == 0.0f && velocity().y > 0.0f) vy = velocity().y;
    });
    Press("space");
    Steps(2);
    // Half the standing impulse is 5.5. A swimming stroke would instead add 5 to the speed the
    // player already has.
    EXPECT_NEAR(vy, 11.0f * 0.5f, 1e-4f);
}

TEST_F(PlayerJumpTest, HittingACeilingFromBelowBumpsOnceAndLandingDoesNot) {
    // Only the bump sound is left on the player, so every new voice on the mixer is a bump.
    Spawn({85.0f, 0.6f});
    ASSERT_TRUE(Settle());
    player().GetComponent<engine::AudioSource>()->clip = nullptr;
    for (auto* clip : {&player().swimSound, &player().spinJumpSound, &player().groundPoundSound,
                       &player().groundPoundLandSound, &player().damageSound}) {
        clip->reset();
    }
    ASSERT_NE(player().bonkSound, nullptr);
    auto& mixer = engine().Module<engine::AudioMixer>();
    int starts = 0;
    int voices = mixer.voiceCount();
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            if (mixer.voiceCount() > voices) ++starts;
            // The last count is taken anew in each frame, so a voice that ends lowers the mark and
            // a later sound is still noticed. Two sounds starting in one frame would count as one.
            voices = mixer.voiceCount();
        }
    };
    Press("space");
    // The counters live outside the lambda, so both calls add to one total that covers the rise,
    // the bump and the landing.
    watch(40);  // up into the ceiling at y = 3 and back down onto the floor
    Release("space");
    watch(60);
    EXPECT_TRUE(player().onGround);
    EXPECT_EQ(starts, 1);
}

TEST_F(PlayerJumpTest, SpinJumpReactionsBounceAndLeaveTheirEffect) {
    StandOnRunway();
    engine::GameObject& enemy = engine().CreateGameObject("Enemy");
    enemy.transform().SetPosition({-99.0f, 0.5f, 0.0f});
    enemy.AddComponent<engine::BoxCollider2D>();
    Steps(1);
    player().SpinJumpBounce(enemy);
    EXPECT_TRUE(log().Contains("bouncing off"));
    EXPECT_NEAR(velocity().y, 12.0f, 1e-4f);
    engine::GameObject* bounce = engine().Find("SpinBounce");
    ASSERT_NE(bounce, nullptr);
    // The enemy's collider point nearest the player, at depth 0.
    EXPECT_NEAR(bounce->transform().position().x, -99.5f, 1e-3f);
    EXPECT_FLOAT_EQ(bounce->transform().position().z, 0.0f);

    player().SpinJumpPoof(enemy);
    EXPECT_NE(engine().Find("SpinPoof"), nullptr);
    // The enemy can still be used after the poof, since its removal takes effect in the next step.
    // The handle is what can be asked about it afterwards.
    engine::Handle<engine::GameObject> gone = enemy.handle();
    Steps(1);
    EXPECT_FALSE(gone);
}

TEST_F(PlayerJumpTest, BreathBubblesRiseOnlyWhileSwimming) {
    Spawn({205.0f, -3.0f});
    Steps(130);  // two and a half seconds and a little
    EXPECT_TRUE(player().swimming);
    EXPECT_NE(engine().Find("Bubble"), nullptr);
    // The second half is the counter-check: the same 130 steps on dry ground, in a fresh level,
    // must give no bubble.
    Reload();
    StandOnRunway();
    Steps(130);
    EXPECT_EQ(engine().Find("Bubble"), nullptr);
}
