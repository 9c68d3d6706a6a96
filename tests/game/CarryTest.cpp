#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CombatTestSupport.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/enemies/IceBlock.hpp"
#include "game/physics/ObjectPhysics.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kBlock = "templates/enemies/IceBlockSmall.json";

class CarryTest : public CombatTest {
  protected:
    // The game's carryable ice block, resting on the floor at x.
    IceBlock& Block(float x, float y = 0.5f) {
        GameObject* go = engine().Instantiate(kBlock, Vector3(x, y, 0.0f));
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<IceBlock>();
    }
    // A thin carryable bar that stays where it is put.
    ObjectPhysics& Bar(Vector2 at) {
        GameObject& go = engine().CreateGameObject("Bar");
        go.transform().SetPosition(at);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.3f, 0.1f});
        box->SetIsTrigger(true);
        auto* body = go.AddComponent<ObjectPhysics>();
        body->carryable = true;
        body->movement = ObjectPhysics::ObjectMovement::still;
        return *body;
    }
    // Grabs the block ahead with run and returns the player still holding run.
    PimboMovement& Holding(const std::string& form, IceBlock& block) {
        PimboMovement& m = *Current();
        Press("leftShift");
        Steps(1);
        EXPECT_TRUE(m.carrying) << form;
        EXPECT_TRUE(block.carried) << form;
        return m;
    }
};

}  // namespace

// Run held in front of a carryable body picks it up at once; letting go of run throws it, or puts it down
// with crouch held, at the form's own height.
TEST_F(CarryTest, GrabPutDownAndThrowPerForm) {
    struct Case {
        const char* form;
        bool crouch;
        float height;  // relative to the player's position when it is let go
    };
    const Case cases[] = {
        {combattest::kTiny, true, -0.5f}, {combattest::kTiny, false, -0.1f},
        {combattest::kSmall, true, 0.0f}, {combattest::kSmall, false, 0.1f},
        {combattest::kBig, true, -0.5f},  {combattest::kBig, false, -0.1f},
        {combattest::kFire, true, -0.5f}, {combattest::kFire, false, -0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.crouch ? " put down" : " thrown"));
        Reload();
        Standing(c.form);
        IceBlock& block = Block(kX + 0.9f);
        PimboMovement& m = Holding(c.form, block);
        EXPECT_EQ(block.transform().parent(), &m.heldObjectPosition->transform());
        EXPECT_FALSE(block.OwnCollider()->enabled());
        if (c.crouch) Press("downArrow");
        Release("leftShift");
        Steps(1);
        const Vector3 p = m.transform().position();
        EXPECT_FALSE(m.carrying);
        EXPECT_FALSE(block.carried);
        EXPECT_EQ(block.transform().parent(), nullptr);
        EXPECT_NEAR(block.transform().position().x, p.x + 1.0f, 1e-4f);
        EXPECT_NEAR(block.transform().position().y, p.y + c.height, 1e-4f);
        EXPECT_TRUE(block.OwnCollider()->enabled());
        if (c.crouch) {
            EXPECT_EQ(block.velocity, Vector2::zero());
        } else {
            EXPECT_TRUE(block.hasBeenThrown);
            EXPECT_FALSE(block.movingLeft);
            EXPECT_EQ(block.velocity, block.throwVelocity);
        }
        Release("downArrow");
    }
}

// The grab ray runs at the form's own height: 0.1 below the centre for the tiny and small forms, 0.4 for the
// big ones. A thin carryable bar at that height is taken; 0.15 higher it is missed.
TEST_F(CarryTest, GrabRayHeightPerForm) {
    const std::pair<const char*, float> cases[] = {
        {combattest::kTiny, -0.1f}, {combattest::kSmall, -0.1f}, {combattest::kBig, -0.4f}};
    for (const auto& [form, height] : cases) {
        for (const float above : {0.0f, 0.15f}) {
            SCOPED_TRACE(std::string(form) + " bar above the ray by " + std::to_string(above));
            Reload();
            PimboMovement& m = Standing(form);
            const Vector3 p = m.transform().position();
            ObjectPhysics& bar = Bar({p.x + 0.5f, p.y + height + above});
            Press("leftShift");
            Steps(1);
            EXPECT_EQ(m.carrying, above == 0.0f);
            EXPECT_EQ(bar.carried, above == 0.0f);
            Release("leftShift");
        }
    }
}

TEST_F(CarryTest, ThrowAgainstAWallPlacesTheBodyThereAndStepsThePlayerBack) {
    // The fixture's wall has its left face at x = 20, on a floor with its top at 0.
    Spawn({17.0f, 1.0f}, combattest::kBig);
    ASSERT_TRUE(Settle());
    IceBlock& block = Block(17.9f);
    PimboMovement& m = Holding("big", block);
    m.transform().SetPosition({19.2f, m.transform().position().y, 0.0f});
    Release("leftShift");
    Steps(1);
    EXPECT_NEAR(block.transform().position().x, 19.5f, 1e-3f);
    EXPECT_NEAR(m.transform().position().x, 18.5f, 1e-3f);
}

TEST_F(CarryTest, FacingLeftDropsOnTheLeftAndTheHoldPointFollows) {
    PimboMovement& m = Standing(combattest::kSmall);
    m.Flip();
    IceBlock& block = Block(kX - 0.9f);
    Holding("small", block);
    EXPECT_LT(block.transform().position().x, m.transform().position().x);
    Press("downArrow");
    Release("leftShift");
    Steps(1);
    EXPECT_NEAR(block.transform().position().x, m.transform().position().x - 1.0f, 1e-4f);
    EXPECT_TRUE(block.movingLeft == false);  // getDropped takes the player's facing-right flag
}

// With nothing under the hold point, letting go (dropped, thrown or by dying) only clears carrying.
TEST_F(CarryTest, EmptyHoldPointOnlyClearsCarrying) {
    for (const bool crouch : {true, false}) {
        Reload();
        PimboMovement& m = Standing(combattest::kSmall);
        m.carrying = true;
        if (crouch) Press("downArrow");
        Steps(1);
        EXPECT_FALSE(m.carrying);
        Release("downArrow");
    }
    Reload();
    PimboMovement& m = Standing(combattest::kSmall);
    m.carrying = true;
    m.toDead();
    EXPECT_FALSE(m.carrying);
}

TEST_F(CarryTest, HoldPointChildWithoutBodyIsAnErrorAndStays) {
    PimboMovement& m = Standing(combattest::kSmall);
    GameObject& prop = engine().CreateGameObject("Prop", &m.heldObjectPosition->transform());
    m.carrying = true;
    Steps(1);
    EXPECT_FALSE(m.carrying);
    EXPECT_EQ(prop.transform().parent(), &m.heldObjectPosition->transform());
    EXPECT_TRUE(log().Contains("has no ObjectPhysics"));
}

TEST_F(CarryTest, CarriedBodyIsNeverGrabbedAgain) {
    PimboMovement& m = Standing(combattest::kSmall);
    IceBlock& block = Block(kX + 0.9f);
    block.carried = true;  // held by someone else
    Press("leftShift");
    Steps(2);
    EXPECT_FALSE(m.carrying);
    EXPECT_EQ(block.transform().parent(), nullptr);
}

TEST_F(CarryTest, DeathPutsTheCarriedBodyDown) {
    Standing(combattest::kSmall);
    IceBlock& block = Block(kX + 0.9f);
    PimboMovement& m = Holding("small", block);
    m.toDead();
    EXPECT_FALSE(block.carried);
    EXPECT_EQ(block.transform().parent(), nullptr);
    Steps(3);
    EXPECT_FALSE(block.destroyRequested());
}

TEST_F(CarryTest, FormChangeMovesTheCarriedBodyToTheNewForm) {
    Standing(combattest::kSmall);
    IceBlock& block = Block(kX + 0.9f);
    PimboMovement& m = Holding("small", block);
    m.ChangePowerup(Form(combattest::kBig));
    for (int i = 0; i < 200 && (!Current() || Current()->powerupState != PowerupState::big); ++i) Steps(1);
    PimboMovement* now = Current();
    ASSERT_NE(now, nullptr);
    ASSERT_EQ(now->powerupState, PowerupState::big);
    EXPECT_TRUE(now->carrying);
    EXPECT_EQ(block.transform().parent(), &now->heldObjectPosition->transform());
    Release("leftShift");
    Steps(1);
    EXPECT_FALSE(block.carried);
    EXPECT_TRUE(block.hasBeenThrown);
}
