/*
 * Exercises three boss fights: a walking boss that is stomped three times, a wizard that glides,
 * dives and shoots, and a giant that falls, lands and can be turned over. Tests replace random
 * draws, write state fields directly or call hit handlers by hand, then step the engine until a
 * condition holds or a set time has passed. The shared fixture turns seconds into frames and
 * counts pending invokes, log lines and live objects. Scheduled calls and routines outlast the
 * call that starts them, so many checks look just before and just after a deadline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CombatTestSupport.hpp"
#include "RandomTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/InvokeScheduler.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ProgressKeys.hpp"
#include "game/enemies/GiantPondrak.hpp"
#include "game/enemies/Magic.hpp"
#include "game/enemies/NormalGrubbinBoss.hpp"
#include "game/enemies/WizardGrubbin.hpp"
#include "game/level/SpikesFlagPole.hpp"
#include "game/player/PowerStates.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using States = GiantPondrak::PondrakStates;
using Fall = FallDirections;

namespace {

constexpr const char* kWalkingBoss = "templates/enemies/NormalGrubbinBoss.json";
constexpr const char* kWizard = "templates/enemies/WizardGrubbin.json";
constexpr const char* kMagic = "templates/enemies/Magic.json";
constexpr const char* kGiant = "templates/enemies/GiantPondrak.json";

// Common helpers for the three bosses; WizardTest and GiantTest add their own way of building a
// boss on top.
class BossesTest : public CombatTest {
  protected:
    // Rounds rather than truncates, since a float division can land just under a whole number: 0.6
    // s at 0.02 s a frame has to give 30 frames, not 29.
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / kStep))); }
    // A block of level ground: centre and size.
    GameObject& Block(Vector2 centre, Vector2 size) {
        GameObject& go = engine().CreateGameObject("Block");
        // The layer is what makes bosses treat the box as floor, wall or ceiling when they probe
        // for ground.
        go.SetLayer(engine().layers().NameToLayer("Ground"));
        go.transform().SetPosition({centre.x, centre.y, 0.0f});
        go.AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }
    // Hands the engine a random source that yields the listed values, so a test can choose which
    // branch a boss takes. It has to be called before the boss makes its draw.
    void Draws(std::vector<float> values) {
        engine().random().SetSource(std::make_unique<gametest::Draws>(std::move(values)));
    }
    // Counts scheduled calls of the named method on this component, which shows a doubled or
    // cancelled timer without waiting for it to fire.
    int Pending(const engine::Component& c, const std::string& method) {
        return engine().invokes().PendingCount(c, method);
    }
    // The log keeps growing during a test, so a check on new lines has to subtract an earlier
    // count.
    int Lines(const std::string& text) { return log().Count(text); }
    static bool Playing(const engine::Component& c) {
        return c.GetComponent<engine::AudioSource>()->isPlaying();
    }
    static Vector3 Pos(const engine::Component& c) { return c.transform().position(); }
    // The main camera of the fixture gets a camera, so the camera controller can be found through it.
    void CameraOnMain() { engine().FindWithTag("MainCamera")->AddComponent<engine::Camera>(); }
};

// --- the walking boss ---

TEST_F(BossesTest, WalkingBossStartsItsFightOnceByEitherRoad) {
    struct Case {
        float draw;
        bool dash;
    };
    // A draw of 0.2 leads to the jumping fight and schedules one Jump; 0.8 leads to the dash,
    // which schedules none at the start.
    for (const Case c : {Case{0.2f, false}, Case{0.8f, true}}) {
        Reload();
        Draws({c.draw, 0.0f});
        auto& boss = Enemy<NormalGrubbinBoss>(kWalkingBoss, {kX, 0.9f});
        ASSERT_EQ(boss.velocity.x, 0.0f);  // authored standing still
        boss.StartFight();
        EXPECT_TRUE(boss.fightStarted);
        EXPECT_EQ(boss.dashAttackMode, c.dash) << c.draw;
        // Either road leaves it a speed, so the first follow step does not end the fight.
        EXPECT_GT(boss.velocity.x, 0.0f) << c.draw;
        EXPECT_EQ(Pending(boss, "Jump"), c.dash ? 0 : 1) << c.draw;
        // Direction and pending jumps serve as markers: a second start that ran again could turn
        // the boss round or add another jump chain.
        boss.movingLeft = false;
        boss.StartFight();
        EXPECT_EQ(Pending(boss, "Jump"), c.dash ? 0 : 1) << "the second start does nothing";
        EXPECT_FALSE(boss.movingLeft);
        Steps(2);
        EXPECT_FALSE(boss.fightEnded) << c.draw;
    }
}

TEST_F(BossesTest, WalkingBossShrinksOnEachStompAndIsCrushedByTheThird) {
    PimboMovement& m = Standing(combattest::kBig, kX - 6);
    auto& boss = Enemy<NormalGrubbinBoss>(kWalkingBoss, {kX, 0.9f});
    // Kept still so that it does not walk into the player, who waits 6 units away and is passed in
    // only as the one who stomps.
    boss.movement = ObjectPhysics::ObjectMovement::still;
    const float authored = boss.height;
    // The boss is placed by its centre, so shrinking to 0.7 of its height must also lower the
    // centre by 0.15 of that height, or it would hang above the floor.
    const float bottom = Pos(boss).y - authored * 0.5f;
    struct Row {
        float scale, stompHeight, height;
    };
    // The third stomp defeats it and puts scale and height back to full, while the stomp height
    // stays at the 0.07 set by the second.
    const Row rows[] = {
        {0.7f, 0.1f, 0.7f * authored}, {0.5f, 0.07f, 0.5f * authored}, {1.0f, 0.07f, authored}};
    for (int i = 0; i < 3; ++i) {
        boss.hitByStomp(m.gameObject());
        EXPECT_EQ(boss.health, 2 - i);
        EXPECT_NEAR(boss.transform().localScale().y, rows[i].scale, 1e-5f) << i;
        EXPECT_NEAR(boss.stompHeight, rows[i].stompHeight, 1e-6f) << i;
        EXPECT_NEAR(boss.height, rows[i].height, 1e-5f) << i;
        // Its bottom stays where it was while it shrinks.
        if (i < 2) {
            EXPECT_NEAR(Pos(boss).y - boss.height * 0.5f, bottom, 1e-4f) << i;
        }
        EXPECT_EQ(Count("BossHit"), i + 1);
    }
    EXPECT_TRUE(boss.fightEnded);
    EXPECT_FALSE(boss.dashAttackMode);
    EXPECT_EQ(boss.movement, ObjectPhysics::ObjectMovement::sliding);
    EXPECT_FALSE(boss.OwnCollider()->enabled());
    EXPECT_TRUE(boss.GetComponent<engine::Animator>()->GetBool("isCrushed"));
    // One frame runs after the crushing stomp to show that the boss's own update does not give it
    // speed again.
    Steps(1);
    EXPECT_EQ(boss.velocity.x, 0.0f);
    EXPECT_FALSE(m.dead);
}

TEST_F(BossesTest, WalkingBossStompedByARealJumpBouncesThePlayer) {
    auto& boss = Enemy<NormalGrubbinBoss>(kWalkingBoss, {kX, 0.9f});
    // Dropped from above rather than passed to the handler, so the real contact has to be
    // recognised as a stomp and send the player back up.
    Spawn({kX, 4.0f}, combattest::kSmall);
    ASSERT_GT(StepsUntil([&] { return boss.health < 3; }), 0);
    EXPECT_GT(velocity().y, 5.0f);
    EXPECT_FALSE(player().dead);
    // Without the effect template the stomp must still go through, leaving a warning in the log
    // instead of failing.
    boss.hitEffectPrefab.reset();
    boss.hitByStomp(player().gameObject());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Hit effect prefab is not assigned!"));
}

TEST_F(BossesTest, WalkingBossLandingShakesOnlyWhileItHasTwoStompsLeft) {
    CameraOnMain();
    for (const int health : {3, 2, 1}) {
        auto& boss = Enemy<NormalGrubbinBoss>(kWalkingBoss, {kX, 0.9f});
        Steps(1);
        // A baseline, because the three rounds share one scene and one log.
        const int shakes = Lines("Triggering Camera Shake");
        boss.health = health;
        boss.isJumping = true;
        boss.Land(*engine().Find("Runway"));
        EXPECT_FALSE(boss.isJumping);
        EXPECT_EQ(Lines("Triggering Camera Shake") - shakes, health >= 2 ? 1 : 0) << health;
        EXPECT_EQ(Playing(boss), health >= 2) << health;
        // There is no reload between rounds, so the old boss is removed, and one frame lets that
        // take effect before the next is placed on the same spot.
        engine().Destroy(boss.gameObject());
        Steps(1);
    }
}

TEST_F(BossesTest, WalkingBossGloatsOnlyOverAPlayerItKilledBeforeAnyStomp) {
    // Full health of 3 means no stomp has landed yet; at 2 the player still dies, but the boss
    // keeps its normal look.
    for (const int health : {3, 2}) {
        Reload();
        PimboMovement& m = Standing(combattest::kSmall, kX - 3);
        auto& boss = Enemy<NormalGrubbinBoss>(kWalkingBoss, {kX, 0.9f});
        boss.health = health;
        boss.movingLeft = true;
        boss.hitOnSide(m.gameObject());
        EXPECT_TRUE(m.dead);
        // The swap to the gloating figure comes with a delay after the kill, so neither object is
        // checked at once.
        Seconds(0.6f);
        GameObject* smirk = boss.smirkGrubbin.get();
        ASSERT_NE(smirk, nullptr);
        EXPECT_EQ(smirk->activeSelf(), health == 3) << health;
        EXPECT_EQ(boss.GetComponent<engine::SpriteRenderer>()->enabled(), health != 3) << health;
    }
}

TEST_F(BossesTest, WalkingBossWallWithoutBounceEndsTheFightAtTheNextFollowStep) {
    // The first draw of 0.2 picks the walking fight, not the dash, so the wall is met at ordinary
    // pace.
    Draws({0.2f, 0.9f});
    auto& boss = Enemy<NormalGrubbinBoss>(kWalkingBoss, {kX, 0.9f});
    Standing(combattest::kSmall, kX - 10);
    // With bouncing off, the wall takes the boss's speed away and the next follow step reads zero
    // speed as the end of the fight. The wall's near face is at kX - 2.5, between the boss and the
    // player it walks toward.
    boss.bounceOffWalls = false;
    boss.StartFight();
    Block({kX - 3.0f, 1.5f}, {1.0f, 3.0f});
    ASSERT_GT(StepsUntil([&] { return boss.fightEnded; }, 300), 0);
    EXPECT_EQ(boss.velocity.x, 0.0f);
    EXPECT_FALSE(boss.dashAttackMode);
}

TEST_F(BossesTest, WalkingBossDashBacksOffJumpsBouncesForwardAndAddsAJumpChain) {
    Draws({0.9f, 0.9f});
    auto& boss = Enemy<NormalGrubbinBoss>(kWalkingBoss, {kX, 0.9f});
    Standing(combattest::kSmall, kX + 12);
    // These two marks split the dash into its phases: it backs off left past kX - 1, jumps, then
    // bounces right until it has passed kX + 3. Both are set before the fight starts so that the
    // whole run fits near the start point.
    boss.dashWalkBackPos = kX - 1.0f;
    boss.dashForwardPos = kX + 3.0f;
    // Due long after the test ends, so it is still pending when the dash finishes and the two
    // chains can be counted together.
    boss.Invoke("Jump", 30.0f);  // a chain already running
    boss.StartFight();
    ASSERT_TRUE(boss.dashAttackMode);
    ASSERT_GT(StepsUntil([&] { return boss.dashAttackState == NormalGrubbinBoss::DashAttackState::jump; }),
              0);
    EXPECT_LT(Pos(boss).x, kX - 1.0f);
    EXPECT_GT(boss.velocity.y, 0.0f);
    ASSERT_GT(StepsUntil([&] { return boss.dashAttackState == NormalGrubbinBoss::DashAttackState::dash; }),
              0);
    EXPECT_TRUE(boss.GetComponent<engine::Animator>()->GetBool("dashing"));
    EXPECT_EQ(boss.movement, ObjectPhysics::ObjectMovement::bouncing);
    ASSERT_GT(StepsUntil([&] { return !boss.dashAttackMode; }), 0);
    EXPECT_GT(Pos(boss).x, kX + 3.0f);
    EXPECT_FALSE(boss.GetComponent<engine::Animator>()->GetBool("dashing"));
    EXPECT_EQ(boss.movement, ObjectPhysics::ObjectMovement::sliding);
    EXPECT_GE(Count("BossDash"), 1);
    EXPECT_EQ(Pending(boss, "Jump"), 2) << "the finished dash adds a chain beside the pending one";
}

// --- the wizard boss and its shot ---

class WizardTest : public BossesTest {
  protected:
    WizardGrubbin& Wizard(Vector2 at) {
        auto& w = Enemy<WizardGrubbin>(kWizard, at);
        // Bobbing would add its own movement to the height, so it is switched off to let glides
        // and dives be compared with exact positions.
        w.bobbingHeight = 0.0f;
        return w;
    }
};

TEST_F(WizardTest, ShootsEveryRateOnlyWhileOnScreenAndCastsRegardless) {
    Standing(combattest::kSmall, kX - 8);
    auto& w = Wizard({kX, 4.0f});
    w.shootRate = 1.0f;
    w.isVisible = false;
    // Off screen it still casts (the first wait is the template's two seconds), without a shot.
    const auto* anim = w.GetComponent<engine::Animator>();
    // The first wait is 2 s, or 100 frames; the limit of 110 leaves a small margin.
    EXPECT_GT(StepsUntil([&] { return anim->GetCurrentAnimatorStateInfo(0).name == "cast"; }, 110), 0);
    Seconds(1.0f);
    EXPECT_EQ(Count("Magic"), 0);
    w.isVisible = true;
    // Once visible, a shot is due within one rate of 1 s, which is 50 frames. Half a second later
    // there is still one shot, so the routine waits a full rate between shots.
    ASSERT_GT(StepsUntil([&] { return Count("Magic") == 1; }, 55), 0);
    Seconds(0.5f);
    ASSERT_EQ(Count("Magic"), 1);
    auto* shot = Live("Magic")->GetComponent<Magic>();
    // Aimed at the player: leftward and down.
    EXPECT_LT(shot->realVelocity().x, 0.0f);
    EXPECT_LT(shot->realVelocity().y, 0.0f);
    // The aim sets the direction alone; the length of the velocity stays at shootSpeed however far
    // away the player is.
    EXPECT_NEAR(std::hypot(shot->realVelocity().x, shot->realVelocity().y), w.shootSpeed, 1e-3f);
}

TEST_F(WizardTest, StartingTwiceThenStoppingLeavesNoShootingRoutine) {
    Standing(combattest::kSmall, kX - 8);
    auto& w = Wizard({kX, 4.0f});
    w.isVisible = true;
    w.StartShooting();
    // A second start must replace the running routine or be ignored. If it ran beside the first,
    // the single stop would leave one alive to shoot within the 3 s.
    w.StartShooting();
    w.StopShooting();
    Seconds(3.0f);
    EXPECT_EQ(Count("Magic"), 0);
}

TEST_F(WizardTest, GlideEasesInAndOutOverOneSecondAndADiveIgnoresGlides) {
    auto& w = Wizard({kX, 4.0f});
    w.StopShooting();
    w.positions = {{kX + 4.0f, 4.0f}, {kX - 4.0f, 4.0f}};
    w.divePositions = {{kX, 1.5f}, {kX + 2.0f, 1.5f}};
    w.MoveToPosition(0);
    EXPECT_TRUE(w.moveInitiated);
    Seconds(0.26f);  // the frame that starts at t = 0.25
    // The easing is 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the 4 unit path,
    // about 0.63. At t = 0.5 it is exactly half, the 2 units checked next.
    EXPECT_NEAR(Pos(w).x - kX, 4.0f * 0.15625f, 0.05f);
    Seconds(0.25f);
    EXPECT_NEAR(Pos(w).x - kX, 2.0f, 0.05f);
    Seconds(0.6f);
    EXPECT_NEAR(Pos(w).x, kX + 4.0f, 1e-3f);
    EXPECT_FALSE(w.moveInitiated);
    w.DiveDown();
    EXPECT_EQ(w.currentDivePos, 0);
    // Sent during the first leg of the dive. Accepting the glide would move the target to kX - 4,
    // and accepting the second dive would restart or advance the leg.
    w.MoveToPosition(1);
    w.DiveDown();
    EXPECT_EQ(w.currentDivePos, 0);
    EXPECT_NEAR(w.moveToPosition.x, kX, 1e-5f) << "neither call changed the dive";
    // Two legs of one second each, plus a margin. Afterwards the leg index is back at -1, which is
    // what lets the next glide start.
    Seconds(2.2f);
    EXPECT_EQ(w.currentDivePos, -1);
    EXPECT_NEAR(Pos(w).x, kX + 2.0f, 1e-3f);
    w.MoveToPosition(1);
    EXPECT_TRUE(w.moveInitiated);
}

TEST_F(WizardTest, ACollisionOnlyOnTheFirstDiveLegCrushesThePlayer) {
    // Leg 0 is the way down, leg 1 the way out, and -1 means no dive. The leg is written directly,
    // so no glide has to be timed for the collision.
    for (const int leg : {0, 1, -1}) {
        Reload();
        PimboMovement& m = Standing(combattest::kBig, kX - 5);
        auto& w = Wizard({kX, 4.0f});
        w.currentDivePos = leg;
        engine::Collision2D c;
        c.gameObject = &m.gameObject();
        w.OnCollisionEnter2D(c);
        EXPECT_EQ(m.dead, leg == 0) << leg;
        // The crushed figure is created a little after the death is recorded, so two frames pass
        // before it is counted.
        Steps(2);
        EXPECT_EQ(Count("PimboCrushed"), leg == 0 ? 1 : 0) << leg;
        EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "currentDivePos: " + std::to_string(leg)));
    }
}

TEST_F(WizardTest, OneStompCrushesItStopsItAndDropsAWandThatSettlesTilted) {
    PimboMovement& m = Standing(combattest::kBig, kX - 5);
    auto& w = Wizard({kX, 3.0f});
    w.isVisible = true;
    w.hitByStomp(m.gameObject());
    EXPECT_EQ(w.state, Grubbin::EnemyState::crushed);
    EXPECT_FALSE(w.shootingAllowed);
    EXPECT_EQ(w.gravity, 5.0f);
    EXPECT_EQ(Count("BossHit"), 1);
    GameObject* wand = w.droppedWand.get();
    ASSERT_NE(wand, nullptr);
    // Both moves are asked for after the stomp and have to be refused, or the crushed wizard would
    // glide on while it falls.
    w.DiveDown();
    w.MoveToPosition(0);
    EXPECT_EQ(w.currentDivePos, -1);
    EXPECT_FALSE(w.moveInitiated);
    // The handle is tested before the raw pointer is used, since the wand could be destroyed while
    // frames run. It counts as settled once its tilt reaches 40 degrees and it is grounded.
    ASSERT_GT(StepsUntil([&] {
                  return w.droppedWand && std::fabs(wand->transform().eulerAngles().z - 40.0f) < 1e-3f;
              }),
              0);
    EXPECT_EQ(wand->GetComponent<ObjectPhysics>()->objectState, ObjectPhysics::ObjectState::grounded);
    Seconds(2.0f);
    EXPECT_EQ(Count("Magic"), 0) << "a crushed wizard shoots no more";
}

TEST_F(WizardTest, ShotVanishesOnceOnAWallTheGroundOrAPlayerWhomItTurnsIntoAPig) {
    struct Case {
        const char* name;
        std::function<void(Magic&, PimboMovement&)> hit;
        bool pig;
    };
    const Case cases[] = {
        {"wall", [](Magic& s, PimboMovement&) { s.onTouchWall(s.gameObject()); }, false},
        {"ground", [](Magic& s, PimboMovement&) { s.Land(s.gameObject()); }, false},
        {"side hit", [](Magic& s, PimboMovement& p) { s.hitOnSide(p.gameObject()); }, true},
        {"wall and side hit in one step",
         [](Magic& s, PimboMovement& p) {
             s.onTouchWall(s.gameObject());
             s.hitOnSide(p.gameObject());
         },
         true},
    };
    for (const Case& c : cases) {
        Reload();
        PimboMovement& m = Standing(combattest::kBig, kX - 5);
        auto& shot = Enemy<Magic>(kMagic, {kX, 3.0f});
        GameObject& go = shot.gameObject();
        c.hit(shot, m);
        // The shot is switched off at once but not destroyed: it is still there after 0.5 s and
        // gone by 1.1 s. In between it must not hit or show anything, hence the checks on
        // collider, sprite and speed.
        EXPECT_TRUE(shot.gone) << c.name;
        EXPECT_EQ(Count("MagicPuff"), 1) << c.name;
        EXPECT_FALSE(shot.OwnCollider()->enabled()) << c.name;
        EXPECT_FALSE(shot.GetComponent<engine::SpriteRenderer>()->enabled()) << c.name;
        EXPECT_EQ(shot.realVelocity().x, 0.0f) << c.name;
        EXPECT_EQ(m.dead, c.pig) << c.name;
        Seconds(0.5f);
        EXPECT_EQ(Count("PimboPig"), c.pig ? 1 : 0) << c.name;
        EXPECT_FALSE(go.destroyRequested()) << c.name;
        Seconds(0.6f);
        EXPECT_EQ(Live("Magic"), nullptr) << c.name;
    }
}

// --- the giant crusher ---

class GiantTest : public BossesTest {
  protected:
    // A giant that is not woken has had no frame of its own yet, so one is run here before the
    // fields are overwritten. Zero extra range makes the detection reach end at 1.5, and the
    // shorter landing wait gives the tests a known deadline of 1 s.
    GiantPondrak& Giant(Vector2 at, bool wake = true) {
        auto& g = Enemy<GiantPondrak>(kGiant, at, wake);
        if (!wake) Steps(1);
        g.addDetectionRange = 0.0f;
        g.landWaitTime = 1.0f;
        return g;
    }
    void FallNow(GiantPondrak& g, Fall direction) {
        // The direction has to be set first, because entering the falling state reads it to choose
        // the angry look and the sound.
        g.fallDirection = direction;
        g.ChangeState(States::Falling);
    }
    // An empty handle counts as off, so a collider that was never assigned cannot pass for an
    // enabled one.
    static bool On(const engine::Handle<engine::BoxCollider2D>& c) { return c && c->enabled(); }
};

TEST_F(GiantTest, PlayerInLineStartsAFallTowardIt) {
    PimboMovement& m = Spawn({kX, 0.5f}, combattest::kSmall);
    Steps(1);
    struct Case {
        Vector2 player;  // relative to the giant
        bool checkSides;
        std::optional<Fall> fall;
    };
    // The reach is 1.5 units from the centre line and excludes the limit itself: 1.49 starts a
    // fall, 1.5 does not. Left and right are considered only with checkSides on, so the same
    // offset of -3 gives nothing in one row and a left fall in another.
    const Case cases[] = {
        {{1.49f, -3.0f}, false, Fall::Down}, {{1.5f, -3.0f}, false, std::nullopt},
        {{-1.4f, 3.0f}, false, Fall::Up},    {{-3.0f, 0.0f}, false, std::nullopt},
        {{-3.0f, 0.0f}, true, Fall::Left},   {{3.0f, 1.49f}, true, Fall::Right},
        {{3.0f, 1.5f}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        auto& g = Giant({kX + 40.0f, 6.0f}, false);
        g.checkSides = c.checkSides;
        m.transform().SetPosition({kX + 40.0f + c.player.x, 6.0f + c.player.y, 0.0f});
        g.DetectPlayer();
        const std::string what = std::to_string(c.player.x) + "," + std::to_string(c.player.y);
        if (c.fall) {
            EXPECT_EQ(g.currentState, States::Falling) << what;
            EXPECT_EQ(g.fallDirection, *c.fall) << what;
            // Holds for the up and down rows as well, which began with it off: starting a fall
            // turns side checks on.
            EXPECT_TRUE(g.checkSides) << what;
        } else {
            EXPECT_EQ(g.currentState, States::Idle) << what;
        }
        engine().Destroy(g.gameObject());
    }
}

TEST_F(GiantTest, LeftFallAcceleratesHitsTheWallTwiceWaitsAndReturnsAtRiseSpeed) {
    CameraOnMain();
    Block({kX - 6.5f, 4.0f}, {1.0f, 8.0f});  // right face at kX - 6
    auto& g = Giant({kX, 5.0f});
    FallNow(g, Fall::Left);
    EXPECT_TRUE(g.GetComponent<engine::Animator>()->GetBool("angry"));
    EXPECT_TRUE(Playing(g));
    Seconds(0.2f);
    const float x1 = Pos(g).x;
    // From rest at 40 units/s²: about 0.8 units in 0.2 s.
    EXPECT_NEAR(kX - x1, 0.5f * 40.0f * 0.2f * 0.2f, 0.15f);
    // The giant is 3 units wide, so its left face is at x - 1.5 and may not pass the wall face at
    // kX - 6. That puts the landing at about kX - 4.5.
    ASSERT_GT(StepsUntil([&] { return g.currentState == States::Landed; }), 0);
    EXPECT_GE(Pos(g).x - 1.5f, kX - 6.0f - 1e-3f);
    EXPECT_EQ(Count("GiantDust"), 2) << "the wall contact and the landing both create the effect";
    EXPECT_EQ(g.velocity.x, 0.0f);
    const float landedX = Pos(g).x;
    // Still waiting at 0.9 s, because landWaitTime was set to 1 s; the return starts soon after.
    Seconds(0.9f);
    EXPECT_EQ(g.currentState, States::Landed);
    ASSERT_GT(StepsUntil([&] { return g.currentState == States::Rising; }), 0);
    Seconds(1.0f);
    EXPECT_NEAR(Pos(g).x - landedX, g.riseSpeed * 1.0f, 0.1f);
    ASSERT_GT(StepsUntil([&] { return g.currentState == States::Idle; }), 0);
    // It stops at the first frame that reaches or passes the start position, so it may end
    // slightly beyond it but not short of it.
    EXPECT_GE(Pos(g).x, kX);
    EXPECT_LT(Pos(g).x, kX + 0.1f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Changing state to Rising from Landed"));
}

TEST_F(GiantTest, DownFallWhoseReturnMeetsACeilingGoesIdleThere) {
    auto& g = Giant({kX, 8.0f});
    FallNow(g, Fall::Down);
    ASSERT_GT(StepsUntil([&] { return g.currentState == States::Landed; }), 0);
    EXPECT_NEAR(Pos(g).y, 1.5f, 1e-3f);
    EXPECT_EQ(Count("GiantDust"), 2);
    // Added after the landing, otherwise the fall from 8 would have ended on top of it. Going up,
    // the giant's top face meets the underside at y 5, which leaves the centre near 3.5, well
    // short of where it began.
    Block({kX, 5.5f}, {6.0f, 1.0f});  // bottom face at y 5
    ASSERT_GT(StepsUntil([&] { return g.currentState == States::Idle; }), 0);
    EXPECT_LT(Pos(g).y, 4.0f);
    EXPECT_GT(Pos(g).y, 3.0f);
}

TEST_F(GiantTest, UpFallEndsAtACeilingQuietlyWithOneEffect) {
    CameraOnMain();
    Block({kX, 10.5f}, {6.0f, 1.0f});  // bottom face at y 10
    auto& g = Giant({kX, 5.0f});
    FallNow(g, Fall::Up);
    // An upward fall differs from the others throughout: no angry look, no sound, no camera shake,
    // and one dust effect instead of two.
    EXPECT_FALSE(g.GetComponent<engine::Animator>()->GetBool("angry"));
    EXPECT_FALSE(Playing(g));
    ASSERT_GT(StepsUntil([&] { return g.currentState == States::Landed; }), 0);
    EXPECT_EQ(Count("GiantDust"), 1);
    EXPECT_FALSE(Playing(g));
    EXPECT_EQ(engine().FindWithTag("MainCamera")->GetComponent<CameraFollow>()->ongoingShakes, 0);
}

TEST_F(GiantTest, CapeTurnsItOverOnlyWhenLandedAndItFlipsBackAfterThreeSeconds) {
    for (const States s : {States::Idle, States::Falling, States::Rising, States::Vulnerable,
                           States::FallBack, States::Landed}) {
        auto& g = Giant({kX, 1.5f});
        // Written directly instead of through ChangeState, so none of the work done on entering a
        // state runs and the cape's answer is tested alone.
        g.currentState = s;
        g.OnCapeAttack(true);
        EXPECT_EQ(g.currentState, s == States::Landed ? States::Vulnerable : s);
        if (s == States::Landed) {
            EXPECT_FALSE(On(g.mainCollider));
            EXPECT_TRUE(On(g.vulnerableCollider));
            EXPECT_TRUE(g.GetComponent<engine::Animator>()->GetBool("flip"));
            // The turned-over spell lasts 3 s, so 2.9 s must still be inside it and 3.1 s past it.
            Seconds(2.9f);
            EXPECT_EQ(g.currentState, States::Vulnerable);
            Seconds(0.2f);
            EXPECT_EQ(g.currentState, States::Landed);
            EXPECT_TRUE(On(g.mainCollider));
            EXPECT_FALSE(On(g.vulnerableCollider));
            EXPECT_EQ(Pending(g, "PondrakRise"), 1) << "the flip back schedules the return";
        }
        engine().Destroy(g.gameObject());
        Steps(1);
    }
}

TEST_F(GiantTest, StompsHurtOnlyWhileTurnedOverAndTheThirdLaysItOnItsBack) {
    PimboMovement& m = Standing(combattest::kBig, kX - 6);
    auto& g = Giant({kX, 1.5f});
    g.currentState = States::Landed;
    g.OnCapeAttack(true);
    for (int i = 1; i <= 3; ++i) {
        // Cleared before each stomp, so an upward speed above 5 can come only from this stomp and
        // not from the previous bounce.
        m.GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
        // Earlier effects may still be alive, so the count is compared with its value before the
        // stomp.
        const int effects = Count("BossHit");
        g.hitByStomp(m.gameObject());
        EXPECT_EQ(g.health, 3 - i);
        EXPECT_EQ(Count("BossHit") - effects, 1);
        EXPECT_EQ(g.GetComponent<engine::SpriteRenderer>()->material().color().g, 0.0f) << "tinted " << i;
        EXPECT_GT(m.GetComponent<engine::Rigidbody2D>()->velocity().y, 5.0f) << "bounced " << i;
        EXPECT_TRUE(Playing(g));
        EXPECT_EQ(g.currentState, i < 3 ? States::Vulnerable : States::FallBack);
        // The tint is gone by now. Three rounds of this wait add up to 0.75 s, well within the 3 s
        // spell, so the giant stays turned over for all three stomps.
        Seconds(0.25f);
        EXPECT_EQ(g.GetComponent<engine::SpriteRenderer>()->material().color().g, 1.0f) << "tint gone " << i;
    }
    EXPECT_FALSE(On(g.mainCollider));
    EXPECT_FALSE(On(g.vulnerableCollider));
    EXPECT_TRUE(On(g.fallBackCollider));
    EXPECT_EQ(g.gameObject().layer(), engine().layers().NameToLayer("Ground"));
    EXPECT_TRUE(g.GetComponent<engine::Animator>()->GetBool("fall"));
    // Runs past the moment at which the flip back from the cape attack was due. If it still acted,
    // a defeated giant would stand up again.
    Seconds(3.0f);
    EXPECT_EQ(g.currentState, States::FallBack) << "the pending flip back does nothing";
    EXPECT_FALSE(m.dead);

    // Outside its turned-over spell a stomp is a side hit: the big form shrinks.
    auto& other = Giant({kX + 10.0f, 1.5f});
    other.hitByStomp(m.gameObject());
    EXPECT_EQ(other.health, 3);
    Steps(2);
    // The player is looked up afresh, because the change of form may leave m no longer describing
    // the current one.
    EXPECT_NE(Current(), nullptr);
    EXPECT_TRUE(PowerStates::IsSmall(Current()->powerupState));
}

TEST_F(GiantTest, GroundPoundOnlyOnItsBackFreezesStopsTheClockAndEndsTheLevel) {
    PimboMovement& m = Standing(combattest::kBig, kX - 6);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto& g = Giant({kX, 1.5f});
    g.defeatTimeline = engine::HandleOf(g.GetComponent<engine::TimelinePlayer>());
    // A pound on a giant that is not on its back must not freeze the player, since nothing would
    // follow to release them.
    g.OnGroundPound(m);
    EXPECT_FALSE(m.frozen) << "not on its back: nothing";
    g.ChangeState(States::FallBack);
    int defeats = 0;
    g.onPondrakDefeat.AddListener([&] { ++defeats; });
    g.OnGroundPound(m);
    EXPECT_TRUE(m.frozen);
    EXPECT_EQ(defeats, 1);
    EXPECT_TRUE(manager->stopTimer);
    EXPECT_EQ(Count("GiantPoof"), 1);
    // The cutscene starts 2 s after the pound, so this wait ends just before it and the next just
    // after.
    Seconds(1.9f);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "Cutscene played"));
    Seconds(0.2f);
    EXPECT_EQ(Pending(g, "TriggerEndCutscene"), 0);
    // The level ends 5 s after the cutscene begins, about 7 s after the pound. This wait reaches
    // 6.6 s, still unfinished, and one more second reaches 7.6 s.
    Seconds(4.5f);
    EXPECT_FALSE(manager->levelFinished());
    Seconds(1.0f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Cutscene played for 5 seconds."));
    EXPECT_TRUE(manager->levelFinished());
    EXPECT_EQ(engine().prefs().GetInt(ProgressKeys::LevelCompleted(manager->levelID), 0), 1);
}

TEST_F(GiantTest, FlagPoleChoosesTheSideAndAPoleUnderneathKeepsItTurnedOverButNotForGood) {
    GameObject& poleObject = engine().CreateGameObject("TrapPole");
    auto* pole = poleObject.AddComponent<SpikesFlagPole>();
    // Disabled because only its position matters here; its own behaviour should not interfere.
    pole->SetEnabled(false);
    // The side changes at 2 units: a pole 1.5 to the left makes the giant fall right, away from
    // it, while one 2.5 to the left makes it fall left, toward it.
    for (const float left : {1.5f, 2.5f}) {
        auto& g = Giant({kX, 5.0f});
        g.flagpole = engine::HandleOf(pole);
        poleObject.transform().SetPosition({kX - left, 1.0f, 0.0f});
        g.DetectFlagpole();
        EXPECT_EQ(g.fallDirection, left < 2.0f ? Fall::Right : Fall::Left) << left;
        EXPECT_EQ(g.currentState, States::Falling) << left;
        engine().Destroy(g.gameObject());
        Steps(1);
    }
    auto& g = Giant({kX, 1.5f});
    // Called before a pole is assigned, which has to give a warning and leave the giant where it
    // is.
    g.DetectFlagpole();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Flagpole reference is missing."));
    g.flagpole = engine::HandleOf(pole);
    // Half a unit from the centre counts as underneath, so each attempt to flip back is put off by
    // another 3 s. One log line per attempt shows that it keeps trying, and it succeeds once the
    // pole has been moved 10 units away.
    poleObject.transform().SetPosition({kX + 0.5f, 1.0f, 0.0f});
    g.currentState = States::Landed;
    g.OnCapeAttack(true);
    Seconds(3.1f);
    EXPECT_EQ(g.currentState, States::Vulnerable);
    EXPECT_EQ(Lines("Pondrak is targeting the flagpole, staying in current state."), 1);
    Seconds(3.0f);
    EXPECT_EQ(Lines("Pondrak is targeting the flagpole, staying in current state."), 2) << "it tries again";
    poleObject.transform().SetPosition({kX + 10.0f, 1.0f, 0.0f});
    Seconds(3.0f);
    EXPECT_EQ(g.currentState, States::Landed);
}

TEST_F(GiantTest, FlagPoleWhileTurnedOverFlipsItBackAtOnceAndFallsHalfASecondLater) {
    GameObject& poleObject = engine().CreateGameObject("TrapPole");
    auto* pole = poleObject.AddComponent<SpikesFlagPole>();
    pole->SetEnabled(false);
    poleObject.transform().SetPosition({kX - 5.0f, 1.0f, 0.0f});
    auto& g = Giant({kX, 1.5f});
    g.flagpole = engine::HandleOf(pole);
    g.currentState = States::Landed;
    g.OnCapeAttack(true);
    // The usual 3 s timer has to be cancelled here, or it would fire later in the middle of the
    // fall. The flip plays at double speed to fit the half second before the fall, and the speed
    // returns to 1 when that begins.
    g.DetectFlagpole();
    EXPECT_EQ(g.currentState, States::Landed);
    EXPECT_EQ(g.GetComponent<engine::Animator>()->GetFloat("flipSpeed"), 2.0f);
    EXPECT_EQ(Pending(g, "FlipBack"), 0);
    Seconds(0.52f);
    EXPECT_EQ(g.currentState, States::Falling);
    EXPECT_EQ(g.fallDirection, Fall::Left);
    EXPECT_EQ(g.GetComponent<engine::Animator>()->GetFloat("flipSpeed"), 1.0f);
}

}  // namespace
