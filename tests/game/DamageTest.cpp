/*
 * Stands one player form in a test scene, hurts or changes it, and reads the result after a few
 * fixed steps of 0.02 s. Forms are separate objects, so most outcomes show in which named object
 * is left: the form itself, PimboTransformation for a shrink, PimboDead for a death, or an object
 * of the test's own. Hits come from direct calls, from tagged boxes touching the player and from a
 * moving crusher. Table tests reload the scene for each row, so a star, a timer or a death does
 * not reach the next one. The later tests follow states that run over time: blinking, star
 * colours, the cheer and the tumble.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CombatTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/player/CrushDetection.hpp"
#include "game/player/DeadPimbo.hpp"
#include "game/player/PimboSlip.hpp"

using namespace game;
using combattest::CombatTest;
using engine::Vector2;
using engine::Vector3;

namespace {

enum class Outcome { ignored, shrinks, dies };

class DamageTest : public CombatTest {
  protected:
    // The form's outcome a couple of frames after a hit.
    Outcome OutcomeAfter(PimboMovement& m) {
        // Taken before stepping, because a hit that lands removes the form's object and leaves the
        // reference m dangling. The handle turns false instead.
        engine::Handle<PimboMovement> hit = engine::HandleOf(&m);
        Steps(2);
        if (Count("PimboTransformation") == 1) return Outcome::shrinks;
        // A death object alone is not enough: the form that was hit must also be gone. If both
        // exist, the outcome counts as ignored, so a death that fails to remove the player fails
        // the test.
        if (Count("PimboDead") == 1) return hit ? Outcome::ignored : Outcome::dies;
        return Outcome::ignored;
    }
    // A bodyless box at the player, tagged as given.
    engine::GameObject& Touching(const std::string& tag, bool trigger, Vector2 at, Vector2 size = {2, 2}) {
        // The name follows the tag, so a "Damaging" box is called "DamagingThing" and never adds
        // to the counts of player or death objects.
        engine::GameObject& go = engine().CreateGameObject(tag + "Thing");
        go.SetTag(tag);
        go.SetLayer(engine().layers().NameToLayer("Default"));
        go.transform().SetPosition(Vector3(at.x, at.y, 0));
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
};

}  // namespace

// Each row makes one call to damagePimbo under one mix of form, star, invincibility and force.
// Invincibility outranks force, and force outranks the star.
TEST_F(DamageTest, DecisionTableOverFormsStarInvincibilityAndForce) {
    struct Case {
        const char* form;
        bool star;
        bool invincible;
        bool force;
        Outcome expected;
    };
    using O = Outcome;
    const Case cases[] = {
        // An ordinary hit: shrinks a big-sized form, kills a small-sized one.
        {combattest::kTiny, false, false, false, O::dies},
        {combattest::kSmall, false, false, false, O::dies},
        {combattest::kBig, false, false, false, O::shrinks},
        {combattest::kFire, false, false, false, O::shrinks},
        // Star power keeps ordinary damage off, not a forced one (a crusher).
        {combattest::kSmall, true, false, false, O::ignored},
        {combattest::kSmall, true, false, true, O::dies},
        {combattest::kBig, true, false, false, O::ignored},
        {combattest::kBig, true, false, true, O::shrinks},
        {combattest::kFire, true, false, true, O::shrinks},
        // Invincibility keeps every hit off, forced or not.
        {combattest::kSmall, false, true, false, O::ignored},
        {combattest::kSmall, false, true, true, O::ignored},
        {combattest::kBig, false, true, false, O::ignored},
        {combattest::kBig, false, true, true, O::ignored},
        {combattest::kTiny, true, true, true, O::ignored},
        {combattest::kFire, true, true, false, O::ignored},
        {combattest::kSmall, false, false, true, O::dies},
        {combattest::kBig, false, false, true, O::shrinks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.star ? " star" : "") + (c.invincible ? " invincible" : "") +
                     (c.force ? " forced" : ""));
        Reload();
        PimboMovement& m = Standing(c.form);
        // A negative time gives a star without an end, so it cannot run out before the outcome is
        // read.
        if (c.star) m.startStarPower(-1);
        // Three seconds far outlast the two steps (0.04 s) that OutcomeAfter runs.
        if (c.invincible) m.invincetimeremain = 3.0f;
        m.damagePimbo(c.force);
        EXPECT_EQ(OutcomeAfter(m), c.expected);
    }
}

// The damaged flag alone keeps an ordinary hit off, without star or timer. The same form is then
// hit with force, which is possible because the first outcome leaves m alive.
TEST_F(DamageTest, AnAlreadyDamagedFormIgnoresOrdinaryHitsButNotForcedOnes) {
    PimboMovement& m = Standing(combattest::kSmall);
    m.damaged = true;
    m.damagePimbo(false);
    EXPECT_EQ(OutcomeAfter(m), Outcome::ignored);
    m.damagePimbo(true);
    EXPECT_EQ(OutcomeAfter(m), Outcome::dies);
}

// All three hits land before a step runs, so nothing has been swapped yet when the second and
// third arrive. Neither the repeat nor the forced hit may add a second transformation object or
// turn the shrink into a death.
TEST_F(DamageTest, BigFormHitTwiceInOneFrameShrinksOnce) {
    PimboMovement& m = Standing(combattest::kBig);
    m.damagePimbo(false);
    m.damagePimbo(false);
    m.damagePimbo(true);
    Steps(1);
    EXPECT_EQ(Count("PimboTransformation"), 1);
    EXPECT_EQ(Count("PimboBig"), 0);
}

// A death already under way is not undone by damage or an item in the same frame.
TEST_F(DamageTest, DamageAfterADeathHasBegunChangesNothing) {
    PimboMovement& m = Standing(combattest::kBig);
    m.toDead();
    m.damagePimbo(false);
    m.damagePimbo(true);
    // The item would normally replace the form with another one, which would bring a dying player
    // back.
    m.ChangePowerup(Form(combattest::kFire));
    Steps(2);
    EXPECT_EQ(Count("PimboTransformation"), 0);
    EXPECT_EQ(Count("PimboBig"), 0);
    EXPECT_EQ(Count("PimboDead"), 1);
}

// Here the damage comes from contacts in the physics steps and not from a direct call. The
// "Damaging" tag obeys star and invincibility, while "Deadly" passes through both.
TEST_F(DamageTest, DamagingContactsHurtAndDeadlyOnesKillThroughStarAndInvincibility) {
    struct Case {
        const char* tag;
        bool trigger;
        bool star;
        bool invincible;
        Outcome expected;
    };
    const Case cases[] = {
        {"Damaging", true, false, false, Outcome::dies},   {"Damaging", false, false, false, Outcome::dies},
        {"Damaging", true, true, false, Outcome::ignored}, {"Damaging", false, false, true, Outcome::ignored},
        {"Deadly", true, false, false, Outcome::dies},     {"Deadly", true, true, false, Outcome::dies},
        {"Deadly", true, false, true, Outcome::dies},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " trigger" : " solid") + (c.star ? " star" : "") +
                     (c.invincible ? " invincible" : ""));
        Reload();
        PimboMovement& m = Standing(combattest::kSmall);
        if (c.star) m.startStarPower(-1);
        if (c.invincible) m.invincetimeremain = 3.0f;
        // Read after the form stands, since the box is placed relative to it. A trigger is centred
        // on the player and overlaps at once. A solid box is 2 wide, so with its centre 1.34 to
        // the right its near side is 0.34 from the player's centre.
        const Vector3 at = m.transform().position();
        // A solid thing stands beside the player, so the contact is a touch and not a landing.
        Touching(c.tag, c.trigger, c.trigger ? Vector2(at.x, at.y) : Vector2(at.x + 1.34f, at.y));
        // The solid box has to be walked into for a contact to happen, a trigger does not.
        if (!c.trigger) Press("rightArrow");
        Steps(10);
        if (!c.trigger) Release("rightArrow");
        // A small form cannot shrink, so the death object alone separates the two possible
        // outcomes.
        EXPECT_EQ(Count("PimboDead") == 1 ? Outcome::dies : Outcome::ignored, c.expected);
    }
}

TEST_F(DamageTest, DeathObjectReplacesThePlayerAFrameLaterFallsAndTakesALifeAfterItsDelay) {
    // The override only counts and does not call the base version, so the test can run on past the
    // moment the life is taken.
    struct RecordingManager : GameManager {
        int decrements = 0;
        void DecrementLives() override { ++decrements; }
    };
    // The fixture's manager makes way for one that records the life being taken.
    engine().Destroy(*engine().Find("GameManager"));
    // Lets the old manager's removal finish before the recording one is created.
    Steps(1);
    auto* manager = engine().CreateGameObject("Recorder").AddComponent<RecordingManager>();
    manager->startingTime = 400;
    PimboMovement& m = Standing(combattest::kSmall);
    const Vector3 at = m.transform().position();
    m.toDead();
    EXPECT_TRUE(m.dead);
    // toDead only marks the player as dead. The swap for the death object comes with the next
    // step.
    EXPECT_EQ(Count("PimboDead"), 0);
    Steps(1);
    engine::GameObject* dead = Live("PimboDead");
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(Count("PimboSmall"), 0);
    // On its first frame the object has not moved yet, so position and velocity are still the
    // exact starting values.
    EXPECT_EQ(dead->transform().position(), at);
    const DeadPimbo& death = *dead->GetComponent<DeadPimbo>();
    EXPECT_EQ(death.velocity, Vector2(0, 14));
    // Ballistic: up at 14, pulled down at 40 per second squared.
    Steps(10);
    // After 0.2 s the rise is 2.8 - 0.8 = 2.0 units. The tolerance of 0.1 leaves room for the
    // error of moving in steps, while the speed below, 14 - 8 = 6, is nearly exact.
    EXPECT_NEAR(dead->transform().position().y - at.y, 14 * 0.2f - 0.5f * 40 * 0.2f * 0.2f, 0.1f);
    EXPECT_NEAR(death.velocity.y, 14 - 40 * 0.2f, 1e-3f);
    // The life is taken 1 s after the death object's first frame.
    Steps(38);
    // 10 + 38 steps make 0.96 s, just short of the delay. Five more make 1.06 s, just past it.
    EXPECT_EQ(manager->decrements, 0);
    Steps(5);
    EXPECT_EQ(manager->decrements, 1);
    // Two more seconds show that the life is taken once and not again on later frames.
    Steps(100);
    EXPECT_EQ(manager->decrements, 1);
}

TEST_F(DamageTest, LoseLifeWithoutALevelManagerIsReportedAndTheDeathObjectStays) {
    engine::GameObject& go = engine().CreateGameObject("Death");
    auto* death = go.AddComponent<DeadPimbo>();
    engine().Destroy(*engine().Find("GameManager"));
    Steps(1);
    death->loseLife();
    EXPECT_TRUE(log().Contains("GameManager.Instance is null!"));
    // A removal would only take effect with a step, so the object is looked for after one.
    Steps(1);
    EXPECT_NE(Live("Death"), nullptr);
}

// The prefab's velocity of (3, 4) is written for a player facing right. Facing left mirrors x to
// -3 and flips the sprite.
TEST_F(DamageTest, CustomDeathTurnsThePlayerIntoTheObjectFlyingTheWayItFaced) {
    const auto custom = Inline("custom_death", R"({"objects": [{"id": 1, "name": "Squashed", "components": [
        {"type": "SpriteRenderer"}, {"type": "DeadPimbo", "fields": {"velocity": [3, 4]}}]}]})");
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        Reload();
        PimboMovement& m = Standing(combattest::kSmall);
        m.FlipTo(right);
        m.TransformIntoObject(custom);
        EXPECT_TRUE(m.dead);
        Steps(1);
        engine::GameObject* object = Live("Squashed");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Count("PimboSmall"), 0);
        EXPECT_EQ(object->GetComponent<DeadPimbo>()->velocity.x, right ? 3.0f : -3.0f);
        EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->flipX, !right);
    }
}

TEST_F(DamageTest, CustomDeathIsRefusedWhileInvincibleOrUnderStarPower) {
    const auto custom = Inline("custom_death", R"({"objects": [{"id": 1, "name": "Squashed"}]})");
    PimboMovement& m = Standing(combattest::kSmall);
    m.invincetimeremain = 1.0f;
    m.TransformIntoObject(custom);
    EXPECT_TRUE(log().Contains("Pimbo is invincible. Transformation ignored."));
    // The timer is cleared first, so that only the star can refuse the second attempt.
    m.invincetimeremain = 0.0f;
    m.startStarPower(5);
    m.TransformIntoObject(custom);
    Steps(2);
    EXPECT_FALSE(m.dead);
    EXPECT_EQ(Count("Squashed"), 0);
}

// A crusher acts like a forced hit: it ignores the star but not invincibility. With
// customCrushDeath set, a big form becomes that object instead of shrinking.
TEST_F(DamageTest, CrusherHurtsThroughStarPowerButNotDuringInvincibility) {
    struct Case {
        const char* form;
        bool star;
        bool invincible;
        bool customDeath;
        const char* expected;  // the object left in the player's place
    };
    const Case cases[] = {
        {combattest::kSmall, false, false, false, "PimboDead"},
        {combattest::kSmall, true, false, false, "PimboDead"},
        {combattest::kBig, true, false, false, "PimboTransformation"},
        {combattest::kSmall, false, true, false, "PimboSmall"},
        {combattest::kBig, false, false, true, "Flattened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.star ? " star" : "") + (c.invincible ? " invincible" : "") +
                     (c.customDeath ? " custom" : ""));
        Reload();
        PimboMovement& m = Standing(c.form);
        if (c.star) m.startStarPower(-1);
        if (c.invincible) m.invincetimeremain = 3.0f;
        if (c.customDeath) {
            m.GetComponent<CrushDetection>()->customCrushDeath =
                Inline("flattened", R"({"objects": [{"id": 1, "name": "Flattened", "components": [
                    {"type": "SpriteRenderer"}, {"type": "DeadPimbo"}]}]})");
        }
        // A crusher near the end of its travel, right above the player's head.
        const Vector3 at = m.transform().position();
        const float top = at.y + m.GetComponent<engine::BoxCollider2D>()->bounds().height / 2.0f;
        // The box is 1 high, so a centre 0.49 above the head puts its underside 0.01 into the
        // player and the contact exists from the start.
        engine::GameObject& crusher = Touching("Crushing", false, {at.x, top + 0.49f}, {2, 1});
        // A kinematic body keeps its own velocity and is not stopped by the player or pulled by
        // gravity. At 2 units per second it comes down 0.24 units in the six steps.
        crusher.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        crusher.GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -2});
        Steps(6);
        EXPECT_NE(Live(c.expected), nullptr);
    }
}

TEST_F(DamageTest, InvincibilityBlinksAboutThirtyTimesAndEndsOpaque) {
    PimboMovement& m = Standing(combattest::kSmall);
    m.invincetimeremain = 3.0f;
    int blinks = 0;
    float last = Alpha(m);
    // At 60 frames a second each 0.05 s half of a blink is three frames.
    for (int i = 0; i < 240; ++i) {
        // Runs at 60 frames a second instead of using Steps, as 0.05 s would be two and a half
        // steps of 0.02 s and the halves of a blink would come out uneven.
        engine().RunFrames(1, 1.0f / 60.0f);
        const float alpha = Alpha(m);
        // Counts only the change from opaque to half transparent, so a blink lasting several
        // frames counts once. 3 s at 0.1 s a blink gives 30. The loop runs for 4 s to see the end
        // as well.
        if (alpha == 0.5f && last == 1.0f) ++blinks;
        last = alpha;
    }
    EXPECT_NEAR(blinks, 30, 2);
    EXPECT_EQ(Alpha(m), 1.0f);
    EXPECT_FALSE(m.flashing);
    EXPECT_EQ(m.invincetimeremain, 0.0f);
    EXPECT_TRUE(m.GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(DamageTest, StarPowerCyclesItsColoursAndEndsOnTime) {
    PimboMovement& m = Standing(combattest::kSmall);
    auto& sprite = *m.GetComponent<engine::SpriteRenderer>();
    m.startStarPower(2.0f);
    EXPECT_TRUE(m.starPower);
    // The first colour at once, then one every 0.1 s (5 steps); each is checked mid-period.
    Steps(3);
    // The fifth entry is the first colour again, which checks that the cycle wraps after four.
    const engine::Color expected[] = {m.StarColors[0], m.StarColors[1], m.StarColors[2], m.StarColors[3],
                                      m.StarColors[0]};
    for (const engine::Color& colour : expected) {
        EXPECT_EQ(sprite.color, colour);
        Steps(5);
    }
    Steps(67);  // 95 steps: 1.9 s
    EXPECT_TRUE(m.starPower);
    // 105 steps make 2.1 s, just past the star's 2 s.
    Steps(10);
    EXPECT_FALSE(m.starPower);
    EXPECT_EQ(m.starPowerRemainingTime, 0.0f);
    EXPECT_EQ(sprite.color, engine::Color(1, 1, 1, 1));
}

TEST_F(DamageTest, EndlessStarLastsUntilStoppedAndARestartCountsFromTheLaterCall) {
    PimboMovement& m = Standing(combattest::kSmall);
    m.startStarPower(-1);
    Steps(1000);
    EXPECT_TRUE(m.starPower);
    m.stopStarPower();
    EXPECT_FALSE(m.starPower);
    m.startStarPower(10);
    Steps(250);  // 5 s
    m.startStarPower(10);
    // 740 steps after the first call but only 9.8 s after the second, so a star still counting
    // from the first call would be over by now. Twenty more steps reach 10.2 s.
    Steps(490);  // 14.8 s after the first call
    EXPECT_TRUE(m.starPower);
    Steps(20);
    EXPECT_FALSE(m.starPower);
}

TEST_F(DamageTest, CheerPlaysOncePerFormObject) {
    PimboMovement& m = Standing(combattest::kSmall);
    // The zone starts ten units away and is then moved onto the player, so that entering it is a
    // fresh contact.
    engine::GameObject& zone = Touching("AnimationYeah", true, {kX + 10, 0.5f});
    auto* anim = m.GetComponent<engine::Animator>();
    zone.transform().SetPosition(m.transform().position());
    Steps(2);
    EXPECT_TRUE(m.isYeahAnimationPlaying);
    EXPECT_TRUE(anim->GetBool("yeah"));
    // The cheer sound's length and 0.2 s.
    Steps(static_cast<int>(std::ceil((m.yeahSound->length() + 0.2f) / kStep)) + 1);
    EXPECT_FALSE(m.isYeahAnimationPlaying);
    EXPECT_FALSE(anim->GetBool("yeah"));
    // The zone leaves and returns, so the player enters it a second time. The same form object
    // must not cheer again.
    zone.transform().SetPosition(Vector3(kX + 10, 0.5f, 0));
    Steps(3);
    zone.transform().SetPosition(m.transform().position());
    Steps(3);
    EXPECT_FALSE(m.isYeahAnimationPlaying);
}

TEST_F(DamageTest, TumbleThrowsThePlayerUpEvenWhileBrakingAndHandsTheControlsBackOnLanding) {
    PimboMovement& m = Standing(combattest::kSmall);
    Steps(5);
    // Standing still on the ground brakes with a huge drag.
    EXPECT_GT(body().drag(), 1000.0f);
    const float startY = position().y;
    auto* slip = m.gameObject().AddComponent<PimboSlip>();
    // The tumble removes its own component on landing, and the handle shows when that has
    // happened.
    engine::Handle<PimboSlip> tumble = engine::HandleOf(slip);
    Steps(1);
    // During the tumble the movement component is off and the body may spin. Both must be restored
    // at the end, or the player would stay without controls or keep turning.
    EXPECT_FALSE(m.enabled());
    EXPECT_FALSE(body().freezeRotation());
    float peak = position().y;
    int steps = 0;
    // The limit of 300 steps (6 s) ends the loop if the player never lands, and the check after it
    // then fails.
    while (tumble && steps < 300) {
        Steps(1);
        ++steps;
        peak = std::max(peak, position().y);
    }
    EXPECT_FALSE(tumble);
    EXPECT_GT(peak - startY, 1.5f);
    EXPECT_GT(position().x - kX, 1.0f);
    EXPECT_TRUE(m.enabled());
    EXPECT_TRUE(body().freezeRotation());
    EXPECT_NEAR(std::fabs(m.transform().rotation().eulerAngles().z), 0.0f, 1e-3f);
    EXPECT_TRUE(m.GetComponent<engine::Animator>()->GetBool("onGround"));
    // Moves normally from the next step.
    const float x = position().x;
    Press("rightArrow");
    Steps(20);
    EXPECT_GT(position().x, x + 0.5f);
}
