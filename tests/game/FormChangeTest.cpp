#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CombatTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/input/PlayerInput.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "game/physics/ObjectPhysics.hpp"
#include "game/player/PlayerTransformation.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class FormChangeTest : public CombatTest {
  protected:
    // A carried shell hanging under the player's hold point.
    GameObject& Carry(PimboMovement& m) {
        GameObject& shell = engine().CreateGameObject("Shell", &m.heldObjectPosition->transform());
        shell.AddComponent<ObjectPhysics>()->carried = true;
        m.carrying = true;
        m.runPressed = true;
        return shell;
    }
    // Steps until a live object of that name appears; the number of steps taken, or -1.
    int StepsUntil(const std::string& name, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (Live(name)) return i;
        }
        return -1;
    }
    PlayerTransformation* Transformation() {
        GameObject* go = Live("PimboTransformation");
        return go ? go->GetComponent<PlayerTransformation>() : nullptr;
    }
    static std::string StateOf(const GameObject& go) {
        return go.GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
};

}  // namespace

// Every direction of change carries facing, velocity, the carried shell, star power and the held input;
// a change by damage also gives 3 s of invincibility that run on through the transformation object.
TEST_F(FormChangeTest, ChangesInEveryDirectionCarryTheRunningState) {
    struct Case {
        const char* from;
        const char* to;  // the template taken, by an item or as the power-down form
        const char* newName;
        bool byDamage;
        const char* clip;
        float height;
    };
    const Case cases[] = {
        {combattest::kSmall, combattest::kBig, "PimboBig", false, "SmallToBig", 0.5f},
        {combattest::kTiny, combattest::kBig, "PimboBig", false, "SmallToBig", 0.5f},
        {combattest::kSmall, combattest::kFire, "PimboFire", false, "SmallToBig", 0.5f},
        {combattest::kBig, combattest::kFire, "PimboFire", false, "BigToBig", 0.0f},
        {combattest::kSmall, combattest::kTiny, "PimboTiny", false, "SmallToTiny", 0.0f},
        {combattest::kTiny, combattest::kSmall, "PimboSmall", false, "Hold", 0.0f},
        {combattest::kBig, combattest::kSmall, "PimboSmall", true, "BigToSmall", -0.5f},
        // A powered form hit while facing left, carrying a shell and under star power (so only a crusher
        // can hurt it) goes cleanly through the transformation object to the small form.
        {combattest::kFire, combattest::kSmall, "PimboSmall", true, "BigToSmall", -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Reload();
        PimboMovement& old = Standing(c.from);
        old.FlipTo(false);
        GameObject& shell = Carry(old);
        old.startStarPower(4.0f);
        old.moveInput = Vector2(-1, 0);
        old.crouchPressed = true;
        old.canWallJump = false;
        body().SetVelocity({-3, 0});
        const Vector3 at = old.transform().position();
        if (c.byDamage) {
            old.damagePimbo(true);
        } else {
            old.ChangePowerup(Form(c.to));
        }
        PlayerTransformation* change = Transformation();
        ASSERT_NE(change, nullptr);
        PimboMovement& stand = *change->GetComponent<PimboMovement>();
        EXPECT_EQ(Current(), &stand);
        EXPECT_EQ(change->transform().position(), at);
        EXPECT_FALSE(stand.facingRight);
        EXPECT_EQ(shell.transform().parent(), &stand.heldObjectPosition->transform());
        Steps(1);
        EXPECT_EQ(StateOf(change->gameObject()), c.clip);
        EXPECT_TRUE(change->newChild->GetComponent<engine::SpriteRenderer>()->flipX);
        EXPECT_EQ(change->newChild->GetComponent<engine::SpriteLibrary>()->spriteLibraryAsset,
                  Form(c.to)->Peek<engine::SpriteLibrary>(engine())->spriteLibraryAsset);

        const int steps = StepsUntil(c.newName) + 1;
        EXPECT_NEAR(steps, 50, 1);  // 1 s
        GameObject* made = Live(c.newName);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(Live("PimboTransformation"), nullptr);
        PimboMovement& now = *made->GetComponent<PimboMovement>();
        EXPECT_NEAR(made->transform().position().y, at.y + c.height, 1e-4f);
        EXPECT_EQ(made->GetComponent<engine::Rigidbody2D>()->velocity(), Vector2(-3, 0));
        EXPECT_FALSE(now.facingRight);
        EXPECT_TRUE(made->GetComponent<engine::SpriteRenderer>()->flipX);
        EXPECT_EQ(made->transform().GetChild(0)->localScale(), Vector3(-1, 1, 1));
        EXPECT_TRUE(now.carrying);
        EXPECT_EQ(shell.transform().parent(), &now.heldObjectPosition->transform());
        EXPECT_EQ(shell.transform().localPosition(), Vector3::zero());
        EXPECT_TRUE(now.starPower);
        EXPECT_NEAR(now.starPowerRemainingTime, 3.0f, 0.05f);
        EXPECT_EQ(now.moveInput, Vector2(-1, 0));
        EXPECT_TRUE(now.runPressed);
        EXPECT_FALSE(now.crouchPressed);
        EXPECT_FALSE(now.canWallJump);
        if (c.byDamage) {
            EXPECT_NEAR(now.invincetimeremain, 2.0f, 0.05f);
        } else {
            EXPECT_EQ(now.invincetimeremain, 0.0f);
        }
        // The new form registers as the player in its first frame; the star still ends 4 s after the
        // change began.
        Steps(1);
        EXPECT_EQ(Current(), &now);
        Steps(144);
        EXPECT_TRUE(now.starPower);
        Steps(10);
        EXPECT_FALSE(now.starPower);
    }
}

TEST_F(FormChangeTest, DamageShrinksWithTheDamageSoundOnTheTransformationObject) {
    PimboMovement& big = Standing(combattest::kBig);
    big.damagePimbo(false);
    PlayerTransformation* change = Transformation();
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(change->GetComponent<PimboMovement>()->invincetimeremain, 3.0f);
    EXPECT_EQ(change->oldPowerupState, PowerupState::big);
    EXPECT_EQ(change->newPowerupState, PowerupState::small);
}

TEST_F(FormChangeTest, ClipAndHeightFollowTheSizeClasses) {
    using P = PowerupState;
    struct Case {
        P from, to;
        const char* clip;
        float height;
    };
    const Case cases[] = {
        {P::small, P::tiny, "SmallToTiny", 0},
        {P::big, P::tiny, "SmallToTiny", -0.5f},
        {P::big, P::small, "BigToSmall", -0.5f},
        {P::power, P::small, "BigToSmall", -0.5f},
        {P::tiny, P::big, "SmallToBig", 0.5f},
        {P::small, P::power, "SmallToBig", 0.5f},
        {P::big, P::power, "BigToBig", 0},
        {P::power, P::power, "BigToBig", 0},
        {P::tiny, P::small, "", 0},
        {P::small, P::small, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerTransformation::ClipFor(c.from, c.to), c.clip);
        EXPECT_EQ(PlayerTransformation::HeightChange(c.from, c.to), c.height);
    }
}

// A death during the transformation's second is not undone by the new form.
TEST_F(FormChangeTest, DeathDuringTheChangeWinsOverTheNewForm) {
    PimboMovement& small = Standing(combattest::kSmall);
    small.ChangePowerup(Form(combattest::kBig));
    Steps(49);
    engine::Handle<PlayerTransformation> change = engine::HandleOf(Transformation());
    ASSERT_TRUE(change);
    // Dying in the physics step of the frame in which the new form is due.
    BeforeStep([&] {
        if (change) change->GetComponent<PimboMovement>()->toDead();
    });
    Steps(10);
    EXPECT_EQ(Count("PimboBig"), 0);
    EXPECT_EQ(Count("PimboTransformation"), 0);
    EXPECT_EQ(Count("PimboDead"), 1);
}

TEST_F(FormChangeTest, IncompleteTransformationTemplateIsReportedAndTheChangeStillCompletes) {
    PimboMovement& small = Standing(combattest::kSmall);
    Carry(small);
    small.transformPimbo =
        Inline("bare_transformation", R"({"objects": [{"id": 1, "name": "PimboTransformation",
        "components": [{"type": "PimboMovement"}, {"type": "PlayerTransformation"}]}]})");
    small.ChangePowerup(Form(combattest::kBig));
    for (const char* piece : {"no Rigidbody2D", "no BoxCollider2D", "no SpriteRenderer", "no AudioSource",
                              "no Animator", "no PlayerInput", "no a first child",
                              "no PimboMovement.heldObjectPosition", "no oldChild", "no newChild"})
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, piece)) << piece;
    // The shell is put down instead of going with the old form.
    GameObject* shell = Live("Shell");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->transform().parent(), nullptr);
    EXPECT_FALSE(shell->GetComponent<ObjectPhysics>()->carried);
    EXPECT_GT(StepsUntil("PimboBig"), 0);
    EXPECT_EQ(Count("PimboTransformation"), 0);
}

TEST_F(FormChangeTest, InputDeviceHandOverFailureIsLoggedAndTheChangeGoesOn) {
    PimboMovement& small = Standing(combattest::kSmall);
    engine().Destroy(*small.GetComponent<engine::PlayerInput>());
    Steps(1);
    small.ChangePowerup(Form(combattest::kBig));
    EXPECT_TRUE(log().Contains("Could not transfer input device to new pimbo. This is probably fine."));
    EXPECT_NE(Transformation(), nullptr);
}

// A new form that starts as a child of a platform and finds no platform under it leaves the platform, as
// the form it replaces would have.
TEST_F(FormChangeTest, NewFormRidingAPlatformLeavesItWhenThePlatformIsGone) {
    GameObject* platform = engine().Find("Platform");
    ASSERT_NE(platform, nullptr);
    PimboMovement& small = Spawn({271.0f, 4.0f});
    Settle();
    ASSERT_EQ(small.transform().parent(), &platform->transform());
    small.ChangePowerup(Form(combattest::kSmall));
    PlayerTransformation* change = Transformation();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->transform().parent(), &platform->transform());
    // The transformation object rides along for its second.
    const float platformX = platform->transform().position().x;
    const float offset = change->transform().position().x - platformX;
    Steps(20);
    EXPECT_NEAR(change->transform().position().x - platform->transform().position().x, offset, 1e-3f);
    ASSERT_GT(StepsUntil("PimboSmall"), 0);
    GameObject* made = Live("PimboSmall");
    EXPECT_EQ(made->transform().parent(), &platform->transform());
    // The platform has fallen away beneath it.
    made->transform().SetPosition(made->transform().position() + Vector3(0, -1.5f, 0));
    Steps(2);
    EXPECT_EQ(made->transform().parent(), nullptr);
}
