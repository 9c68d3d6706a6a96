/*
 * Drives shelled enemies and bombs through their states and checks what each kind of contact does
 * to them, the player, other enemies and blocks. Some tests call the contact hooks (hitByStomp,
 * hitOnSide, touchNonPlayer) directly, which pins down one reaction without depending on
 * collisions; others step the physics and wait with StepsUntil for the contact to happen. A shell
 * goes from walking to inShell to movingShell and back to inShell on a stomp, while a bomb goes
 * from walking to primed and then explodes on a timer. Direction is held in movingLeft, apart from
 * the speed in velocity.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CombatTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/enemies/Fireball.hpp"
#include "game/enemies/Fusebug.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/enemies/TortlinController.hpp"
#include "game/level/BreakableBlocks.hpp"
#include "game/level/QuestionBlock.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Shell = TortlinController::EnemyState;
using Bomb = Fusebug::EnemyState;
using State = ObjectPhysics::ObjectState;

namespace {

constexpr const char* kTortlin = "templates/enemies/Tortlin.json";
constexpr const char* kFusebug = "templates/enemies/Fusebug.json";
constexpr const char* kGrubbin = "templates/enemies/Grubbin.json";
constexpr const char* kBrick = "templates/blocks/Brick.json";
constexpr const char* kQuestion = "templates/blocks/QuestionBlock.json";

class ShellAndBombTest : public CombatTest {
  protected:
    static int Score() { return GlobalVariables::score; }
    // A standing walker that does not move by itself.
    Grubbin& Walker(float x) {
        Grubbin& g = Enemy<Grubbin>(kGrubbin, {x, 0.5f});
        g.velocity.x = 0.0f;
        return g;
    }
    // An object tagged "Enemy" with a trigger but no enemy behaviour.
    GameObject& BareEnemy(float x) {
        GameObject& go = engine().CreateGameObject("BareEnemy");
        go.SetTag("Enemy");
        go.transform().SetPosition({x, 0.5f, 0.0f});
        // Kinematic, so gravity does not pull it down and it stays at the given height.
        go.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        return go;
    }
    // Places the player's object at x on the floor, without letting the physics step move it.
    void PlayerAt(PimboMovement& m, float x) { m.transform().SetPosition({x, 0.5f, 0.0f}); }
};

}  // namespace

TEST_F(ShellAndBombTest, StompSendsTheShelledEnemyIntoItsShellAndTheCooldownIgnoresTouches) {
    PimboMovement& m = Standing(combattest::kSmall);
    TortlinController& shell = Enemy<TortlinController>(kTortlin, {kX + 3, 0.5f});
    ASSERT_EQ(shell.state, Shell::walking);
    EXPECT_EQ(shell.velocity.x, 2.0f);
    const int score = Score();
    // Falling at 3, as in a real stomp; the later check for an upward speed above 5 can then only
    // be met by a bounce.
    body().SetVelocity({0, -3});
    shell.hitByStomp(m.gameObject());
    EXPECT_EQ(shell.state, Shell::inShell);
    EXPECT_EQ(shell.velocity.x, 0.0f);
    EXPECT_TRUE(shell.GetComponent<engine::Animator>()->GetBool("inShell"));
    EXPECT_GT(velocity().y, 5.0f);
    // Within the cooldown neither a stomp nor a side touch counts.
    Steps(20);
    // Steps last 0.02 s, so 0.4 s have passed and the cooldown is still running. Without it the
    // first of these two calls would kick the shell into movingShell.
    shell.hitByStomp(m.gameObject());
    shell.hitOnSide(m.gameObject());
    EXPECT_EQ(shell.state, Shell::inShell);
    EXPECT_FALSE(m.damaged);
    EXPECT_EQ(Score(), score);
}

TEST_F(ShellAndBombTest, AShellIsKickedAwayFromThePlayerByAStompOrASideTouch) {
    struct Case {
        const char* name;
        float playerOffset;  // player x - shell x
        bool stomp;
        bool expectLeft;
    };
    // The shell leaves on the side away from the player: with the player at -1 it goes right, at
    // +1 it goes left, whichever hook reports the contact.
    const std::vector<Case> cases = {{"stomp from the left", -1.0f, true, false},
                                     {"stomp from the right", 1.0f, true, true},
                                     {"touch from the left", -1.0f, false, false},
                                     {"touch from the right", 1.0f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        PimboMovement& m = Standing(combattest::kSmall);
        TortlinController& shell = Enemy<TortlinController>(kTortlin, {kX + 5, 0.5f});
        // Entered directly and not by a stomp, so no cooldown stands in the way and the very next
        // contact can kick.
        shell.ToInShell();
        PlayerAt(m, kX + 5 + c.playerOffset);
        if (c.stomp)
            shell.hitByStomp(m.gameObject());
        else
            shell.hitOnSide(m.gameObject());
        EXPECT_EQ(shell.state, Shell::movingShell);
        EXPECT_EQ(shell.movingLeft, c.expectLeft);
        // Positive in the leftward cases too: velocity.x is a speed, and movingLeft alone tells
        // the direction.
        EXPECT_EQ(shell.velocity.x, 10.0f);
        EXPECT_FALSE(shell.checkObjectCollision);
        EXPECT_FALSE(m.damaged);
    }
}

TEST_F(ShellAndBombTest, AMovingShellHurtsFromTheSideAndStopsWhenStompedOn) {
    PimboMovement& m = Standing(combattest::kBig);
    TortlinController& shell = Enemy<TortlinController>(kTortlin, {kX + 5, 0.5f});
    shell.ToMovingShell(true);
    shell.hitOnSide(m.gameObject());
    EXPECT_TRUE(m.damaged);
    // Hurting the player does not stop the shell or turn it back into a resting one.
    EXPECT_EQ(shell.state, Shell::movingShell);

    // The scene is built anew, so the player and shell are fetched again under new names and the
    // earlier references are left alone.
    Reload();
    PimboMovement& jumper = Standing(combattest::kSmall);
    TortlinController& other = Enemy<TortlinController>(kTortlin, {kX + 5, 0.5f});
    other.ToMovingShell(true);
    body().SetVelocity({0, -3});
    other.hitByStomp(jumper.gameObject());
    EXPECT_EQ(other.state, Shell::inShell);
    EXPECT_EQ(other.velocity.x, 0.0f);
    EXPECT_GT(velocity().y, 5.0f);
    EXPECT_FALSE(jumper.damaged);
}

TEST_F(ShellAndBombTest, AMovingShellRunsThroughThreeWalkersKnockingEachAheadForAHundred) {
    // Spaced 2 apart in the shell's path, so they are hit one after another and a shell that
    // turned at the first would never reach the others.
    std::vector<Grubbin*> walkers = {&Walker(kX + 4), &Walker(kX + 6), &Walker(kX + 8)};
    BareEnemy(kX + 10);  // tagged "Enemy" without an enemy behaviour: left alone
    TortlinController& shell = Enemy<TortlinController>(kTortlin, {kX, 0.5f});
    // The argument is movingLeft, so false sends it right, towards the walkers.
    shell.ToMovingShell(false);
    const int score = Score();
    const int steps = StepsUntil([&] {
        for (Grubbin* g : walkers)
            if (g->objectState != State::knockedAway) return false;
        return true;
    });
    // A positive count means the condition was met within the step limit.
    ASSERT_GT(steps, 0);
    for (Grubbin* g : walkers) EXPECT_FALSE(g->movingLeft);
    // At speed 10 a step covers 0.2, so 20 steps add 4 units. That carries the shell from the
    // third walker past the bare enemy at kX + 10, which must add no points and not turn it.
    Steps(20);
    EXPECT_EQ(Score(), score + 300);
    // It passed through them and kept going.
    EXPECT_EQ(shell.state, Shell::movingShell);
    EXPECT_FALSE(shell.movingLeft);
    EXPECT_GT(shell.transform().position().x, kX + 10.5f);
}

// The three obstacles share one position, so the turn is checked the same way for each and just
// the effect on the block differs.
TEST_F(ShellAndBombTest, AMovingShellTurnsAtWallsBreaksBricksAndBumpsQuestionBlocks) {
    enum class Kind { wall, brick, question };
    struct Case {
        const char* name;
        Kind kind;
    };
    for (const Case c : {Case{"plain wall", Kind::wall}, Case{"brick", Kind::brick},
                         Case{"question block", Kind::question}}) {
        SCOPED_TRACE(c.name);
        Reload();
        GameObject* wall = nullptr;
        if (c.kind == Kind::wall) {
            wall = &engine().CreateGameObject("Wall");
            // The layer makes this plain box count as ground; the two block templates are used as
            // they come.
            wall->SetLayer(engine().layers().NameToLayer("Ground"));
            wall->transform().SetPosition({kX + 6, 0.5f, 0.0f});
            wall->AddComponent<engine::BoxCollider2D>();
        } else {
            wall =
                engine().Instantiate(c.kind == Kind::brick ? kBrick : kQuestion, Vector3(kX + 6, 0.5f, 0.0f));
        }
        // The block needs something to give out; the coin is added before the shell reaches it.
        if (c.kind == Kind::question)
            wall->GetComponent<QuestionBlock>()->spawnableItems.push_back(
                engine().assets().Load<engine::Template>("templates/items/BlockCoin.json"));
        TortlinController& shell = Enemy<TortlinController>(kTortlin, {kX, 0.5f});
        shell.ToMovingShell(false);
        // The gap of about 5 units takes some 25 steps at 0.2 a step, well inside the limit of
        // 100.
        ASSERT_GT(StepsUntil([&] { return shell.movingLeft; }, 100), 0);
        EXPECT_EQ(shell.state, Shell::movingShell);
        // Rules out a shell that turned only after passing into or through the obstacle.
        EXPECT_LT(shell.transform().position().x, kX + 6);
        if (c.kind == Kind::brick) {
            EXPECT_TRUE(wall->GetComponent<BreakableBlocks>()->broken);
        }
        if (c.kind == Kind::question) {
            EXPECT_FALSE(wall->GetComponent<QuestionBlock>()->canBounce);  // bumped, its coin out
        }
    }
}

// The player stands to the right of this enemy, so the knock goes towards the player: the
// direction is fixed and not worked out from the positions.
TEST_F(ShellAndBombTest, AGroundPoundKnocksTheShelledEnemyAwayToTheRightForNothing) {
    PimboMovement& m = Standing(combattest::kSmall);
    TortlinController& shell = Enemy<TortlinController>(kTortlin, {kX - 3, 0.5f});
    const int score = Score();
    shell.hitByGroundPound(m);
    EXPECT_EQ(shell.objectState, State::knockedAway);
    EXPECT_FALSE(shell.movingLeft);
    EXPECT_EQ(Score(), score);
}

TEST_F(ShellAndBombTest, StompingAWalkingBombPrimesItOnceForAHundredAndLaterStompsKickIt) {
    PimboMovement& m = Standing(combattest::kSmall);
    Fusebug& bomb = Enemy<Fusebug>(kFusebug, {kX + 3, 0.5f});
    EXPECT_FALSE(bomb.carryable);
    const int score = Score();
    body().SetVelocity({0, -3});
    bomb.hitByStomp(m.gameObject());
    EXPECT_EQ(bomb.state, Bomb::primed);
    EXPECT_EQ(bomb.velocity.x, 0.0f);
    EXPECT_TRUE(bomb.carryable);
    // Priming schedules the explosion by method name, so the pending call is the visible sign that
    // the countdown runs.
    EXPECT_TRUE(bomb.IsInvoking("explode"));
    EXPECT_GT(velocity().y, 5.0f);
    EXPECT_EQ(Score(), score + 100);
    // The player is on its left: the next stomp kicks it right, with no points and no bounce.
    body().SetVelocity({0, -3});
    bomb.hitByStomp(m.gameObject());
    EXPECT_FALSE(bomb.movingLeft);
    // The kick replaces the whole velocity, upward part included, which is why the bomb counts as
    // falling straight after it.
    EXPECT_EQ(bomb.velocity, bomb.kickForce);
    EXPECT_EQ(bomb.objectState, State::falling);
    EXPECT_EQ(Score(), score + 100);
    // Still moving down from the -3 set above, so the player was not bounced.
    EXPECT_LT(velocity().y, 0.0f);
}

// The primed bomb is touched first on purpose: damaged has to be still false after it, and the
// walking bomb then sets it.
TEST_F(ShellAndBombTest, ASideTouchKicksAPrimedBombButAWalkingOneHurts) {
    PimboMovement& m = Standing(combattest::kBig);
    Fusebug& walking = Enemy<Fusebug>(kFusebug, {kX + 3, 0.5f});
    Fusebug& primed = Enemy<Fusebug>(kFusebug, {kX - 3, 0.5f});
    primed.ToPrimed();
    primed.hitOnSide(m.gameObject());
    EXPECT_TRUE(primed.movingLeft);  // the player is on its right
    // The same kickForce as for a kick to the right; it is not mirrored, since movingLeft carries
    // the direction.
    EXPECT_EQ(primed.velocity, primed.kickForce);
    EXPECT_FALSE(m.damaged);
    walking.hitOnSide(m.gameObject());
    EXPECT_TRUE(m.damaged);
}

TEST_F(ShellAndBombTest, APrimedBombExplodesAfterFourSecondsWithinItsRadius) {
    PimboMovement& m = Standing(combattest::kSmall, kX - 2.5f);
    Fusebug& bomb = Enemy<Fusebug>(kFusebug, {kX, 0.5f});
    // The bomb is destroyed while the steps run. A handle turns false then, where the plain
    // reference would dangle.
    engine::Handle<Fusebug> alive = engine::HandleOf(&bomb);
    // Walker colliders are 0.9 wide: centres 2 and 4 away leave the near one inside the radius of 3, the
    // far one outside.
    Grubbin& nearWalker = Walker(kX + 2);
    Grubbin& farWalker = Walker(kX + 4);
    // Its centre is 1 across and 2 up from the bomb, about 2.24 away and inside the radius of 3.
    // The far brick's centre is 4 straight up.
    GameObject* nearBrick = engine().Instantiate(kBrick, Vector3(kX + 1, 2.5f, 0.0f));
    GameObject* farBrick = engine().Instantiate(kBrick, Vector3(kX, 4.5f, 0.0f));
    GameObject& bare = BareEnemy(kX - 1);
    Steps(1);
    bomb.ToPrimed();
    const int score = Score();
    // Due at 4 s: still there at 3.9 s.
    Steps(195);
    // 195 steps of 0.02 s make 3.9 s. The wait below allows 10 more, up to 4.1 s, so the explosion
    // has to fall within a narrow window around 4 s.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(m.damaged);
    // Either sign will do: the object may be just marked for destruction or already gone when the
    // condition is checked.
    ASSERT_GT(StepsUntil([&] { return !alive || alive->destroyRequested(); }, 10), 0);
    EXPECT_TRUE(m.damaged);
    EXPECT_EQ(nearWalker.objectState, State::knockedAway);
    EXPECT_FALSE(nearWalker.movingLeft);  // flung away from the bomb
    EXPECT_NE(farWalker.objectState, State::knockedAway);
    EXPECT_TRUE(nearBrick->GetComponent<BreakableBlocks>()->broken);
    EXPECT_FALSE(farBrick->GetComponent<BreakableBlocks>()->broken);
    // Only 1 away, well within the blast, yet left alone because it has no enemy behaviour to
    // knock away.
    EXPECT_FALSE(bare.destroyRequested());
    EXPECT_EQ(Count("Explosion"), 1);
    // Neither the walker nor the brick caught in the blast earns points.
    EXPECT_EQ(Score(), score);
}

TEST_F(ShellAndBombTest, TheExplosionFindsTheBombsOwnColliderAndKnocksItAway) {
    Fusebug& bomb = Enemy<Fusebug>(kFusebug, {kX, 0.5f});
    bomb.ToPrimed();
    Steps(1);
    // Called directly, without waiting for the timer. Destruction is only requested at this point,
    // so the bomb's fields can still be read afterwards.
    bomb.explode();
    EXPECT_EQ(bomb.objectState, State::knockedAway);
    EXPECT_TRUE(bomb.gameObject().destroyRequested());
}

TEST_F(ShellAndBombTest, ACarriedBombIsDroppedBeforeItExplodesAndHurtsTheHolder) {
    PimboMovement& m = Standing(combattest::kSmall);
    // Close enough to be picked up from where the player stands.
    Fusebug& bomb = Enemy<Fusebug>(kFusebug, {kX + 0.9f, 0.5f});
    bomb.ToPrimed();
    // Keeps the bomb within reach during the step before the key is pressed.
    bomb.velocity = Vector2::zero();
    Steps(1);
    Press("leftShift");
    Steps(1);
    ASSERT_TRUE(m.carrying);
    ASSERT_TRUE(bomb.carried);
    engine::Handle<Fusebug> alive = engine::HandleOf(&bomb);
    // 220 steps are 4.4 s, more than the 4 s countdown, so being carried must not stop or restart
    // it.
    ASSERT_GT(StepsUntil([&] { return !alive || alive->destroyRequested(); }, 220), 0);
    // The player's side of the link has to be cleared too, or the player would go on carrying a
    // bomb that no longer exists.
    EXPECT_FALSE(m.carrying);
    EXPECT_TRUE(m.damaged);
}

TEST_F(ShellAndBombTest, AShotPrimesAWalkingBombAndPushesItTheWayItFlew) {
    Fusebug& bomb = Enemy<Fusebug>(kFusebug, {kX, 0.5f});
    // Turns off the knock-away by fire, which leaves the priming and the push to be seen alone.
    bomb.canBeFireballed = false;
    GameObject& shotObject = engine().CreateGameObject("Shot");
    shotObject.SetTag("Projectile");
    auto* shot = shotObject.AddComponent<Fireball>();
    // The bomb takes its direction from this flag; the shot has no velocity here and never really
    // flies.
    shot->movingLeft = true;
    bomb.touchNonPlayer(shotObject);
    EXPECT_EQ(bomb.state, Bomb::primed);
    EXPECT_TRUE(bomb.movingLeft);
    EXPECT_EQ(bomb.velocity, bomb.kickForce);
    EXPECT_TRUE(bomb.IsInvoking("explode"));
}

TEST_F(ShellAndBombTest, AFlyingPrimedBombKnocksAwayEnemiesItTouchesAndSkipsThoseWithoutAnEnemyBehaviour) {
    Fusebug& bomb = Enemy<Fusebug>(kFusebug, {kX, 0.5f});
    Grubbin& walker = Walker(kX + 5);
    GameObject& bare = BareEnemy(kX + 6);
    // The hook is called by hand, so the 5 units between the two do not matter.
    bomb.touchNonPlayer(walker.gameObject());
    EXPECT_NE(walker.objectState, State::knockedAway);  // a walking bomb does nothing
    bomb.ToPrimed();
    // A primed bomb at rest is not enough for this case; the kick is what sets it flying.
    bomb.kickBomb(false);
    // The bare enemy goes first, so the walker's knock-away also shows that the bomb carries on
    // normally after skipping one.
    bomb.touchNonPlayer(bare);
    bomb.touchNonPlayer(walker.gameObject());
    EXPECT_EQ(walker.objectState, State::knockedAway);
    EXPECT_FALSE(walker.movingLeft);
}

// The starting state of the scene: a shell that starts moving slides once seen; a bomb that starts primed
// has its countdown running (priming is what starts it).
TEST_F(ShellAndBombTest, StartingStatesFromTheSceneTakeEffect) {
    // Works on its own copy of the template's JSON, so the loaded asset stays as it was. The type
    // and state together name the new inline template, which keeps the two apart.
    auto from = [this](const char* path, const char* type, const char* state) {
        nlohmann::json data = engine().assets().Load<engine::Template>(path)->data();
        for (auto& c : data["objects"][0]["components"])
            if (c["type"] == type) c["fields"]["state"] = state;
        return Inline(std::string(type) + state, data.dump());
    };
    GameObject* shellObject =
        engine().Instantiate(*from(kTortlin, "TortlinController", "movingShell"), Vector3(kX, 0.5f, 0.0f));
    GameObject* bombObject =
        engine().Instantiate(*from(kFusebug, "Fusebug", "primed"), Vector3(kX + 5, 0.5f, 0.0f));
    auto& shell = *shellObject->GetComponent<TortlinController>();
    auto& bomb = *bombObject->GetComponent<Fusebug>();
    // Checked before any step has run: the scene's state has to take effect while the object is
    // being created.
    EXPECT_EQ(shell.velocity.x, 10.0f);
    EXPECT_FALSE(shell.checkObjectCollision);
    EXPECT_EQ(bomb.state, Bomb::primed);
    EXPECT_TRUE(bomb.IsInvoking("explode"));
    EXPECT_TRUE(bomb.carryable);
    Steps(1);
    // Called by hand in place of a camera; the shell does not slide until it has been seen.
    shell.OnBecameVisible();
    const float x = shell.transform().position().x;
    Steps(5);
    // It slides left. Five steps at 0.2 would be 1 unit, and asking for half of that leaves room
    // for a slow first step.
    EXPECT_LT(shell.transform().position().x, x - 0.5f);
}

// A real fire shot flying into a walking bomb: with the bomb fireballable it is knocked away whichever hook
// runs first; with it not, the shot bursts and the bomb is primed and pushed the shot's way.
TEST_F(ShellAndBombTest, AFireShotKnocksAwayAFireballableBombAndPrimesAndPushesAnotherOne) {
    for (const bool fireballable : {true, false}) {
        SCOPED_TRACE(fireballable);
        Reload();
        Fusebug& bomb = Enemy<Fusebug>(kFusebug, {kX + 2, 0.5f});
        // A standing bomb can only be met by the shot reaching it, which keeps the flight
        // predictable.
        bomb.velocity.x = 0.0f;
        bomb.canBeFireballed = fireballable;
        GameObject* shotObject =
            engine().Instantiate("templates/effects/Fireball.json", Vector3(kX, 0.5f, 0.0f));
        ASSERT_NE(shotObject, nullptr);
        ASSERT_TRUE(shotObject->CompareTag("Projectile"));
        auto* shot = shotObject->GetComponent<Fireball>();
        shot->SetRealVelocity({9, 0});
        // At speed 9 the shot covers 0.18 a step and needs about 11 steps for the 2 units, so 60
        // is ample.
        ASSERT_GT(StepsUntil([&] { return shot->deleted(); }, 60), 0);
        if (fireballable) {
            // The bomb's primed state is not checked in this branch, because it may depend on
            // which of the two hooks ran first.
            EXPECT_EQ(bomb.objectState, State::knockedAway);
            EXPECT_FALSE(bomb.movingLeft);
        } else {
            EXPECT_NE(bomb.objectState, State::knockedAway);
            EXPECT_EQ(bomb.state, Bomb::primed);
            // The shot flew right, so the push goes right as well.
            EXPECT_FALSE(bomb.movingLeft);
            EXPECT_TRUE(bomb.IsInvoking("explode"));
        }
    }
}
