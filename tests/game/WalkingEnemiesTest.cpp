/*
 * Runs walkers, a wheel, a lava bubble, a crusher and a falling spike, each spawned from a
 * template, and checks contact with the player, score, sound and timing. Tests either let the two
 * meet in simulated steps or call a hit method directly while they stand apart, which leaves out
 * the collision. Timing is counted in steps of 0.02 s. The score is global, so it is read before a
 * hit and compared as a difference. Enemies that may be removed are watched through handles, and
 * Reload gives each round of a case loop a fresh scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CombatTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/enemies/FallingSpike.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/enemies/HappyGrubbin.hpp"
#include "game/enemies/KnockAwayOnStompEnemy.hpp"
#include "game/enemies/LavaBubble.hpp"
#include "game/enemies/PlaytimeController.hpp"
#include "game/enemies/Pondrak.hpp"
#include "game/enemies/Wheelox.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using State = ObjectPhysics::ObjectState;

namespace {

constexpr const char* kGrubbin = "templates/enemies/Grubbin.json";
constexpr const char* kKnockAway = "templates/enemies/KnockAwayWalker.json";
constexpr const char* kPlaytime = "templates/enemies/PlaytimeWalker.json";
constexpr const char* kWheelox = "templates/enemies/Wheelox.json";
constexpr const char* kLavaBubble = "templates/enemies/LavaBubble.json";
constexpr const char* kPondrak = "templates/enemies/Pondrak.json";
constexpr const char* kSpike = "templates/enemies/FallingSpike.json";

// A zone that drops a spike when the player enters it.
class DropZone : public engine::Component {
  public:
    engine::Handle<FallingSpike> spike;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (other.gameObject().CompareTag("Player") && spike) spike->fallDown();
    }
};

class WalkingEnemiesTest : public CombatTest {
  protected:
    static int Score() { return GlobalVariables::score; }
    // A small form dropped from a height onto the spot, falling straight down.
    PimboMovement& Dropped(Vector2 at, const std::string& form = combattest::kSmall) {
        return Spawn(at, form);
    }
    // Counts objects by name, so it needs no reference to the player. Exactly one is demanded: a
    // second such object would make this false.
    bool Dead() { return Count("PimboDead") == 1; }
    static Vector3 Pos(const engine::Component& c) { return c.transform().position(); }
    static bool ColliderOn(const engine::Component& c) {
        return c.GetComponent<engine::Collider2D>()->enabled();
    }
};

}  // namespace

TEST_F(WalkingEnemiesTest, StompedWalkerBouncesThePlayerFlattensScoresAndGoesAfterASecond) {
    Grubbin& walker = Enemy<Grubbin>(kGrubbin, {kX, 0.5f});
    // Standing still keeps the walker under the drop, so the player lands on its top.
    walker.velocity.x = 0.0f;
    engine::Handle<Grubbin> alive = engine::HandleOf(&walker);
    PimboMovement& m = Dropped({kX, 3.0f});
    const int score = Score();
    // StepsUntil gives a number of steps, as the check against 51 below shows; asking for more
    // than 0 means the condition has to come true in time.
    ASSERT_GT(StepsUntil([&] { return walker.crushed; }), 0);
    EXPECT_EQ(walker.state, Grubbin::EnemyState::crushed);
    EXPECT_EQ(walker.movement, ObjectPhysics::ObjectMovement::still);
    EXPECT_TRUE(walker.GetComponent<engine::Animator>()->GetBool("isCrushed"));
    EXPECT_FALSE(ColliderOn(walker));
    EXPECT_TRUE(walker.GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(Score(), score + 100);
    // The player was falling, so a speed above 5 shows a real bounce and not just a stop.
    EXPECT_GT(velocity().y, 5.0f);
    EXPECT_FALSE(m.dead);
    // Removed in the first frame after the counted time passes 1 s.
    const int gone = StepsUntil([&] { return !alive || alive->destroyRequested(); });
    EXPECT_NEAR(gone, 51, 1);
    EXPECT_EQ(Score(), score + 100);
}

TEST_F(WalkingEnemiesTest, CrushTimelinePlaysOnlyWhenTheWalkerStillExists) {
    const auto timeline = engine().assets().Load<engine::TimelineAsset>("animations/showcase.timeline.json");
    ASSERT_NE(timeline, nullptr);
    // The crushed walker lasts 1 s: a delay of 0.5 s ends before that and the timeline plays,
    // while 1.5 s ends after it and nothing plays.
    for (const float delay : {0.5f, 1.5f}) {
        SCOPED_TRACE(delay);
        Reload();
        PimboMovement& m = Standing(combattest::kSmall);
        GameObject& director = engine().CreateGameObject("Cutscene");
        auto* player = director.AddComponent<engine::TimelinePlayer>();
        player->playableAsset = timeline;
        Grubbin& walker = Enemy<Grubbin>(kGrubbin, {kX + 5, 0.5f});
        walker.cutscene = engine::HandleOf(player);
        walker.delayBeforeCutscene = delay;
        walker.hitByStomp(m.gameObject());
        bool played = false;
        for (int i = 0; i < 120; ++i) {
            Steps(1);
            // Remembers any moment of play, because the timeline may have ended by the last of the
            // 120 steps.
            played = played || player->isPlaying();
        }
        EXPECT_EQ(played, delay < 1.0f);
    }
}

TEST_F(WalkingEnemiesTest, UnstompableWalkerBouncesAndScoresOnEveryStompButWalksOn) {
    PimboMovement& m = Standing(combattest::kSmall);
    Grubbin& walker = Enemy<Grubbin>(kGrubbin, {kX + 5, 0.5f});
    walker.stompable = false;
    const int score = Score();
    for (int i = 0; i < 3; ++i) {
        // A fresh fall before each stomp, so the speed above 5 comes from this bounce and not the
        // one before.
        body().SetVelocity({0, -3});
        walker.hitByStomp(m.gameObject());
        EXPECT_GT(velocity().y, 5.0f);
        Steps(2);
    }
    walker.hitByGroundPound(m);
    // Three stomps and one ground pound at 100 each.
    EXPECT_EQ(Score(), score + 400);
    EXPECT_EQ(walker.state, Grubbin::EnemyState::walking);
    EXPECT_TRUE(ColliderOn(walker));
    EXPECT_EQ(walker.movement, ObjectPhysics::ObjectMovement::sliding);
    Steps(100);
    EXPECT_NE(Live("Grubbin"), nullptr);
}

TEST_F(WalkingEnemiesTest, GroundPoundFlattensForAHundredWithoutABounce) {
    PimboMovement& m = Standing(combattest::kSmall);
    Grubbin& walker = Enemy<Grubbin>(kGrubbin, {kX + 5, 0.5f});
    walker.shouldntEnemyMoveWhenDie = false;
    body().SetVelocity({0, -15});
    const int score = Score();
    walker.hitByGroundPound(m);
    // No step has run since the speed was set, so it can be compared exactly; a bounce would have
    // turned it upwards.
    EXPECT_EQ(velocity().y, -15.0f);
    EXPECT_TRUE(walker.crushed);
    EXPECT_EQ(Score(), score + 100);
    // Crushed but left to move: no sideways speed, still falling under gravity.
    EXPECT_EQ(walker.movement, ObjectPhysics::ObjectMovement::sliding);
    EXPECT_EQ(walker.velocity.x, 0.0f);
}

TEST_F(WalkingEnemiesTest, SpinJumpWithThePoofEffectRemovesTheWalkerForNoPoints) {
    Grubbin& walker = Enemy<Grubbin>(kGrubbin, {kX, 0.5f});
    walker.velocity.x = 0.0f;
    walker.spinJumpEffect = EnemyAI::SpinJumpEffect::poof;
    engine::Handle<Grubbin> alive = engine::HandleOf(&walker);
    PimboMovement& m = Dropped({kX, 3.0f});
    m.spinning = true;
    const int score = Score();
    ASSERT_GT(StepsUntil([&] { return !alive || alive->destroyRequested(); }, 100), 0);
    EXPECT_GT(velocity().y, 5.0f);
    EXPECT_EQ(Score(), score);
    EXPECT_FALSE(m.dead);
}

TEST_F(WalkingEnemiesTest, WalkerRunningIntoThePlayerKillsSmallFormsAndShrinksBigOnes) {
    for (const char* form : {combattest::kSmall, combattest::kBig}) {
        SCOPED_TRACE(form);
        Reload();
        Standing(form);
        Grubbin& walker = Enemy<Grubbin>(kGrubbin, {kX + 3, 0.5f});
        walker.movingLeft = true;
        const int score = Score();
        Steps(150);
        // This compares pointers, not text. It works because the loop takes its values from these
        // same constants.
        if (form == combattest::kSmall) {
            EXPECT_TRUE(Dead());
        } else {
            EXPECT_NE(Live("PimboSmall"), nullptr);
            EXPECT_FALSE(Dead());
        }
        EXPECT_EQ(Score(), score);
    }
}

TEST_F(WalkingEnemiesTest, StarPowerKnocksAWalkerAwayFromThePlayerForAHundred) {
    PimboMovement& m = Standing(combattest::kSmall);
    m.startStarPower(-1);
    Grubbin& walker = Enemy<Grubbin>(kGrubbin, {kX + 3, 0.5f});
    const int score = Score();
    ASSERT_GT(StepsUntil([&] { return walker.objectState == State::knockedAway; }, 100), 0);
    // The player is on its left, so it flies to the right.
    EXPECT_FALSE(walker.movingLeft);
    EXPECT_EQ(Score(), score + 100);
    EXPECT_FALSE(m.dead);
}

TEST_F(WalkingEnemiesTest, KnockAwayOnStompAndPlaytimeEnemiesAlwaysFlyRight) {
    struct Case {
        const char* name;
        const char* tmpl;
        float playerSide;  // where the attacker is
        std::function<void(EnemyAI&, PimboMovement&)> hit;
        bool bounce;
        int points;
    };
    // The last row calls KnockAway directly and expects no points; in the other rows the hit
    // methods add the 100.
    const Case cases[] = {
        {"stomped from the left", kKnockAway, -1,
         [](EnemyAI& e, PimboMovement& p) { e.hitByStomp(p.gameObject()); }, true, 100},
        {"stomped from the right", kKnockAway, 1,
         [](EnemyAI& e, PimboMovement& p) { e.hitByStomp(p.gameObject()); }, true, 100},
        {"pounded from the right", kKnockAway, 1, [](EnemyAI& e, PimboMovement& p) { e.hitByGroundPound(p); },
         false, 100},
        {"star power from the right", kPlaytime, 1,
         [](EnemyAI& e, PimboMovement& p) { e.hitByStarPower(p.gameObject()); }, false, 100},
        {"a shot flying left", kPlaytime, 1, [](EnemyAI& e, PimboMovement&) { e.KnockAway(true, true); },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        PimboMovement& m = Standing(combattest::kSmall);
        // playerSide -1 puts the enemy at kX + 2, with the player on its left; 1 puts it at kX -
        // 2. It must fly right in both cases, which in the second is towards the player.
        auto& enemy = Enemy(c.tmpl, {kX - 2 * c.playerSide, 0.5f});
        body().SetVelocity({0, -3});
        const int score = Score();
        c.hit(enemy, m);
        EXPECT_EQ(enemy.objectState, State::knockedAway);
        EXPECT_FALSE(enemy.movingLeft);
        EXPECT_EQ(velocity().y > 5.0f, c.bounce);
        EXPECT_EQ(Score(), score + c.points);
        const float x = Pos(enemy).x;
        Steps(10);
        // 10 steps are 0.2 s, so this asks for more than 2.5 units a second to the right.
        EXPECT_GT(Pos(enemy).x, x + 0.5f);
    }
}

TEST_F(WalkingEnemiesTest, PlaytimeEnemyStompIsASideHit) {
    Standing(combattest::kSmall);
    auto& enemy = Enemy<PlaytimeController>(kPlaytime, {kX + 5, 0.5f});
    // A stomp on this enemy hurts the attacker: the small form dies and the enemy is not knocked
    // away.
    enemy.hitByStomp(*Live("PimboSmall"));
    Steps(2);
    EXPECT_TRUE(Dead());
    EXPECT_NE(enemy.objectState, State::knockedAway);
}

TEST_F(WalkingEnemiesTest, WheelRollsWithItsGroundSpeedAndAWallTurnsItWithAThudAndThreeShakes) {
    GameObject* cameraObject = engine().FindWithTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    auto* follow = cameraObject->GetComponent<CameraFollow>();
    Wheelox& wheel = Enemy<Wheelox>(kWheelox, {kX, 1.0f}, false);
    wheel.movingLeft = false;
    engine::Transform& look = *wheel.rotationTarget;
    // Awake from the start: it falls to the ground and takes its ground speed there.
    ASSERT_GT(StepsUntil([&] { return wheel.velocity.x == 5.0f; }, 50), 0);
    EXPECT_EQ(wheel.objectState, State::grounded);
    // Rolling right turns the wheel clockwise: 5 units a second at 115 degrees a unit.
    const float before = look.localEulerAngles().z;
    Steps(1);
    // The angle wraps at 360: a turn from 5 to 353.5 gives a difference of 348.5, which remainder
    // brings back to -11.5. That is the expected 5 * 115 * 0.02 for one step.
    const float turned = std::remainder(look.localEulerAngles().z - before, 360.0f);
    EXPECT_NEAR(turned, -5.0f * 115.0f * kStep, 0.5f);
    // A wall ahead.
    const Vector3 at = Pos(wheel);
    GameObject& wall = engine().CreateGameObject("Wall");
    wall.SetLayer(engine().layers().NameToLayer("Ground"));
    // Placed from the wheel's current position, since it has already rolled. The box is 1 wide, so
    // its near face is 1.5 ahead of the wheel's centre, and 2 high, so it stands on the floor.
    wall.transform().SetPosition(Vector3(at.x + 2.0f, 1.0f, 0));
    wall.AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
    std::vector<float> shakeStarts;
    int shakes = follow->ongoingShakes;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        // Only a rise in the count since the last step marks a new shake; a shake that ends is not
        // recorded.
        if (follow->ongoingShakes > shakes) shakeStarts.push_back(engine().time().time());
        shakes = follow->ongoingShakes;
        if (shakeStarts.size() == 1 && i < 59 && wheel.movingLeft) {
            EXPECT_TRUE(wheel.GetComponent<engine::AudioSource>()->isPlaying());
        }
    }
    EXPECT_TRUE(wheel.movingLeft);
    ASSERT_EQ(shakeStarts.size(), 3u);
    // The tolerance is one step and a little more, because a start is noticed only at the end of a
    // step.
    EXPECT_NEAR(shakeStarts[1] - shakeStarts[0], 0.1f, 0.021f);
    EXPECT_NEAR(shakeStarts[2] - shakeStarts[1], 0.1f, 0.021f);
}

TEST_F(WalkingEnemiesTest, WheelWithoutARotationTargetSaysSoEveryFrameAndKeepsRolling) {
    Wheelox& wheel = Enemy<Wheelox>(kWheelox, {kX, 0.5f}, false);
    wheel.rotationTarget.reset();
    Steps(10);
    EXPECT_GE(log().Count("Rotation target missing. Please add which object you want to rotate"), 9);
    const float x = Pos(wheel).x;
    Steps(10);
    EXPECT_NE(Pos(wheel).x, x);
}

TEST_F(WalkingEnemiesTest, LavaBubbleEndsEachLeapAtItsStartHeightAndRestsItsCooldown) {
    LavaBubble& bubble = Enemy<LavaBubble>(kLavaBubble, {kX, -3.0f}, false);
    auto& sprite = *bubble.GetComponent<engine::SpriteRenderer>();
    ASSERT_GT(StepsUntil([&] { return bubble.isJumping; }), 0);
    const float jumpedAt = engine().time().time();
    EXPECT_NEAR(jumpedAt, 0.5f, 0.05f);
    bool upsideDown = false;
    float peak = Pos(bubble).y;
    ASSERT_GT(StepsUntil([&] {
                  // Flip and peak are gathered on the way, since neither can be relied on once the
                  // bubble rests.
                  upsideDown = upsideDown || sprite.flipY;
                  peak = std::max(peak, Pos(bubble).y);
                  return !bubble.isJumping;
              }),
              0);
    const float restedAt = engine().time().time();
    EXPECT_TRUE(upsideDown);
    // The height of a leap is v * v / (2 * g) = 400 / 80 = 5, so the top is near 2. The tolerance
    // covers the path being computed in steps.
    EXPECT_NEAR(peak, -3.0f + 20.0f * 20.0f / (2 * 40.0f), 0.3f);
    EXPECT_EQ(Pos(bubble).y, -3.0f);
    EXPECT_EQ(bubble.velocity, Vector2(0, 0));
    // With gravity left on, the bubble would sink during its rest.
    EXPECT_EQ(bubble.gravity, 0.0f);
    Steps(1);
    EXPECT_FALSE(sprite.flipY);
    ASSERT_GT(StepsUntil([&] { return bubble.isJumping; }), 0);
    EXPECT_NEAR(engine().time().time() - restedAt, 1.5f, 0.05f);
}

TEST_F(WalkingEnemiesTest, CrusherFallsWaitsRisesToItsStartAndWaitsAgain) {
    Pondrak& crusher = Enemy<Pondrak>(kPondrak, {kX, 6.0f});
    const float start = engine().time().time();
    auto since = [&] { return engine().time().time() - start; };
    ASSERT_GT(StepsUntil([&] { return crusher.isFalling; }), 0);
    EXPECT_NEAR(since(), 1.0f, 0.05f);
    ASSERT_GT(StepsUntil([&] { return !crusher.isFalling; }), 0);
    const float landed = since();
    EXPECT_EQ(crusher.objectState, State::grounded);
    EXPECT_NEAR(Pos(crusher).y, 1.0f, 1e-3f);
    EXPECT_TRUE(crusher.GetComponent<engine::AudioSource>()->isPlaying());
    ASSERT_GT(StepsUntil([&] { return crusher.isRising; }), 0);
    EXPECT_NEAR(since() - landed, 1.0f, 0.05f);
    const float rose = since();
    ASSERT_GT(StepsUntil([&] { return !crusher.isRising; }), 0);
    // 5 units at 3 a second; it stops where it is, at or just above its start.
    EXPECT_NEAR(since() - rose, 5.0f / 3.0f, 0.05f);
    EXPECT_GE(Pos(crusher).y, 6.0f);
    // One step up is 3 * 0.02 = 0.06, so it can overshoot its start by less than 0.1.
    EXPECT_LT(Pos(crusher).y, 6.1f);
    const float top = since();
    ASSERT_GT(StepsUntil([&] { return crusher.isFalling; }), 0);
    EXPECT_NEAR(since() - top, 1.5f, 0.05f);
}

TEST_F(WalkingEnemiesTest, CrusherFirstSeenLongAfterItsDelayFallsOnTheFirstStep) {
    Pondrak& crusher = Enemy<Pondrak>(kPondrak, {kX, 6.0f}, false);
    // 5 s, well past the first delay of 1 s. The crusher is then marked as falling but has not
    // moved, and it begins to drop only once it is visible.
    Steps(250);
    EXPECT_TRUE(crusher.isFalling);
    EXPECT_EQ(Pos(crusher).y, 6.0f);
    crusher.OnBecameVisible();
    Steps(1);
    EXPECT_LT(Pos(crusher).y, 6.0f);
}

// Its pending fall or rise does not bring a crusher knocked away by star power back into play.
TEST_F(WalkingEnemiesTest, KnockedAwayCrusherStaysKnockedAway) {
    // 10 steps are 0.2 s, before the first fall at 1 s. 100 steps are 2 s: the crusher has started
    // its fall by then, but its 1 s on the ground began later than that, so it cannot be rising
    // yet.
    for (const int wait : {10, 100}) {
        SCOPED_TRACE(wait);
        Reload();
        Pondrak& crusher = Enemy<Pondrak>(kPondrak, {kX, 6.0f});
        // Waiting at the top (its fall is pending), or waiting on the ground (its rise is pending).
        Steps(wait);
        crusher.KnockAway(false, false);
        // 3 s is longer than either wait, so a pending fall or rise would have come due.
        Steps(150);
        EXPECT_EQ(crusher.objectState, State::knockedAway);
        // Below -10 it has gone through the floor it would normally land on.
        EXPECT_LT(Pos(crusher).y, -10.0f);
    }
}

TEST_F(WalkingEnemiesTest, CrusherLandingOnThePlayerHurtsIt) {
    Standing(combattest::kSmall);
    Enemy<Pondrak>(kPondrak, {kX, 6.0f});
    Steps(150);
    EXPECT_TRUE(Dead());
}

TEST_F(WalkingEnemiesTest, HangingSpikeHurtsFromAnySideEvenFromAbove) {
    struct Case {
        const char* name;
        Vector2 spike;
        Vector2 player;
        bool walkRight;
    };
    // In the second case the player starts in the air at 1.5 and drops to the ground; the spike at
    // 0.6 is low enough to be walked into.
    const Case cases[] = {
        {"landing on it", {kX, 2.0f}, {kX, 5.0f}, false},
        {"walking into it", {kX + 2.0f, 0.6f}, {kX, 1.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        FallingSpike& spike = Enemy<FallingSpike>(kSpike, c.spike);
        Spawn(c.player);
        if (c.walkRight) Press("rightArrow");
        Steps(100);
        if (c.walkRight) Release("rightArrow");
        EXPECT_TRUE(Dead());
        EXPECT_NE(spike.objectState, State::knockedAway);
        EXPECT_TRUE(spike.deadly);
    }
}

TEST_F(WalkingEnemiesTest, SpikeFallsLandsHarmlessAndIsThenKnockedAwayForAHundred) {
    FallingSpike& spike = Enemy<FallingSpike>(kSpike, {kX + 3, 4.0f});
    int starts = 0;
    int stops = 0;
    spike.onStartFalling.AddListener([&] { ++starts; });
    spike.onStopFalling.AddListener([&] { ++stops; });
    Steps(20);
    EXPECT_EQ(Pos(spike).y, 4.0f);
    spike.fallDown();
    ASSERT_GT(StepsUntil([&] { return spike.objectState == State::grounded; }, 100), 0);
    Steps(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(spike.deadly);
    EXPECT_TRUE(spike.GetComponent<engine::Animator>()->GetBool("hasFallen"));
    EXPECT_TRUE(spike.GetComponent<engine::AudioSource>()->isPlaying());
    // Walking into the landed spike knocks it away from the player.
    Spawn({kX, 1.5f});
    const int score = Score();
    Press("rightArrow");
    ASSERT_GT(StepsUntil([&] { return spike.objectState == State::knockedAway; }, 150), 0);
    Release("rightArrow");
    EXPECT_FALSE(spike.movingLeft);
    EXPECT_EQ(Score(), score + 100);
    EXPECT_TRUE(spike.isDead);
    // Being knocked away raises the stop event a second time, and the 20 steps after it must not
    // add a third.
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(Dead());
    Steps(20);
    EXPECT_EQ(stops, 2);
}

TEST_F(WalkingEnemiesTest, StarPowerKnocksAHangingSpikeAway) {
    FallingSpike& spike = Enemy<FallingSpike>(kSpike, {kX + 2.0f, 0.6f});
    PimboMovement& m = Standing(combattest::kSmall);
    m.startStarPower(-1);
    const int score = Score();
    Press("rightArrow");
    ASSERT_GT(StepsUntil([&] { return spike.objectState == State::knockedAway; }, 150), 0);
    Release("rightArrow");
    // The spike was never dropped, so it is still deadly; star power is what protects the player.
    EXPECT_TRUE(spike.deadly);
    EXPECT_EQ(Score(), score + 100);
    EXPECT_FALSE(Dead());
}

// A zone lets the spike go from its contact, after the physics step and before the per-frame work, so the
// spike has no speed yet in that frame's work; it must not count as landed and harmless in the next step.
TEST_F(WalkingEnemiesTest, SpikeLetGoByAZoneStillHurtsInTheNextStep) {
    FallingSpike& spike = Enemy<FallingSpike>(kSpike, {kX, 2.6f});
    GameObject& zone = engine().CreateGameObject("DropZone");
    zone.transform().SetPosition(Vector3(kX, 1.975f, 0));
    auto* box = zone.AddComponent<engine::BoxCollider2D>();
    // The zone is a thin strip from 1.95 to 2.0, between the player's start and the spike, so the
    // two contacts fall in different steps.
    box->SetSize({1, 0.05f});
    box->SetIsTrigger(true);
    zone.AddComponent<DropZone>()->spike = engine::HandleOf(&spike);
    // A player rising 0.2 a step: into the zone in the first step, into the spike in the second.
    PimboMovement& m = Spawn({kX, 1.35f});
    // Frozen, weightless and rising at 10 a second, the player moves 10 * 0.02 = 0.2 a step; input
    // or gravity could shift the step in which it meets the spike.
    m.frozen = true;
    body().SetGravityScale(0.0f);
    body().SetVelocity({0, 10});
    Steps(5);
    EXPECT_NE(spike.movement, ObjectPhysics::ObjectMovement::still);
    EXPECT_TRUE(Dead());
    EXPECT_NE(spike.objectState, State::knockedAway);
}

TEST_F(WalkingEnemiesTest, HappyWalkerCheersWhileItsWalkerIsOnTheGround) {
    // Starts at a height of 3, so the walker is in the air for the first check and has to land for
    // the second.
    Grubbin& walker = Enemy<Grubbin>(kGrubbin, {kX, 3.0f});
    GameObject& fan = engine().CreateGameObject("Fan");
    fan.AddComponent<engine::SpriteRenderer>();
    auto* anim = fan.AddComponent<engine::Animator>();
    anim->SetController(
        engine().assets().Load<engine::AnimatorController>("animations/walker.controller.json"));
    fan.AddComponent<HappyGrubbin>()->grubbin = engine::HandleOf(&walker);
    Steps(2);
    // Rules out that the fan is happy from the beginning, which would make the last check
    // worthless.
    EXPECT_NE(anim->GetCurrentAnimatorStateInfo(0).name, "happy");
    ASSERT_GT(StepsUntil([&] { return walker.objectState == State::grounded; }), 0);
    Steps(2);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "happy");
}
