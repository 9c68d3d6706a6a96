#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CombatTestSupport.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/enemies/Fireball.hpp"
#include "game/enemies/IceBlock.hpp"
#include "game/enemies/Iceball.hpp"
#include "game/enemies/ObjectDefeatEnemies.hpp"
#include "game/level/StarMoveOutward.hpp"
#include "game/player/CapeAttack.hpp"
#include "game/player/FirePower.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using State = ObjectPhysics::ObjectState;

namespace {

constexpr const char* kCape = "templates/player/PimboCape.json";
constexpr const char* kIce = "templates/player/PimboIce.json";
constexpr const char* kWalker = "templates/enemies/Grubbin.json";
constexpr const char* kIceball = "templates/effects/Iceball.json";
constexpr const char* kSmallBlock = "templates/enemies/IceBlockSmall.json";
// The fixture's wall: its left face at x = 20, on a floor with its top at 0 from x = 0.
constexpr float kWallFace = 20.0f;

class AbilityShotTest : public CombatTest {
  protected:
    FirePower& Fire(PimboMovement& m) { return *m.GetComponent<FirePower>(); }
    CapeAttack& Cape(PimboMovement& m) { return *m.GetComponent<CapeAttack>(); }
    std::vector<Fireball*> Shots() {
        std::vector<Fireball*> out;
        for (Fireball* f : engine().FindObjectsOfType<Fireball>())
            if (!f->deleted()) out.push_back(f);
        return out;
    }
    // An awake walker standing still on the floor.
    EnemyAI& Walker(float x, float width = 1.0f) {
        EnemyAI& e = Enemy(kWalker, {x, 0.5f});
        e.velocity.x = 0.0f;
        e.width = width;
        return e;
    }
    // The ice shot frozen into a block around the enemy.
    IceBlock& Freeze(EnemyAI& enemy) {
        GameObject* go = engine().Instantiate(kIceball, enemy.transform().position() + Vector3(-3, 0, 0));
        go->GetComponent<Iceball>()->OnHitEnemy(enemy.gameObject());
        Steps(1);
        IceBlock* block = enemy.transform().parent()->gameObject().GetComponent<IceBlock>();
        EXPECT_NE(block, nullptr);
        return *block;
    }
    static engine::Collision2D Push(GameObject& player, Vector2 normal, float impulse) {
        engine::Collision2D c;
        c.gameObject = &player;
        engine::ContactPoint2D point;
        point.normal = normal;
        point.normalImpulse = impulse;
        c.contacts.push_back(point);
        return c;
    }
};

}  // namespace

// Pressed in the air, the cape glides straight down at most 1 per second until the cooldown ends.
TEST_F(AbilityShotTest, CapeGlidesInTheAir) {
    PimboMovement& m = Spawn({kX, 12.0f}, kCape);
    Steps(10);
    Press("rightArrow");
    Press("x");
    Steps(1);
    Release("x");
    ASSERT_TRUE(m.isCapeActive);
    EXPECT_TRUE(Cape(m).isBlockingJump);
    float worst = 0.0f;
    float drift = 0.0f;
    OnStep([&] {
        if (!m.isCapeActive) return;
        worst = std::min(worst, velocity().y);
        drift = std::max(drift, std::fabs(velocity().x));
    });
    Steps(30);
    EXPECT_GE(worst, -1.0f - 1e-4f);
    EXPECT_EQ(drift, 0.0f);
    Steps(10);  // 0.8 s after the press
    EXPECT_FALSE(m.isCapeActive);
    EXPECT_TRUE(Cape(m).canCape);
    EXPECT_FALSE(Cape(m).isBlockingJump);
    Release("rightArrow");
}

// On the ground the player stands while swinging; enemies within 1.5 ahead turn 0.25 s after the press.
TEST_F(AbilityShotTest, CapeSwingTurnsTheEnemiesAhead) {
    PimboMovement& m = Standing(kCape);
    EnemyAI& near = Walker(kX + 1.5f);
    EnemyAI& far = Walker(kX + 3.0f);
    ASSERT_TRUE(near.movingLeft);
    Press("rightArrow");
    Press("x");
    Steps(1);
    Release("x");
    float drift = 0.0f;
    OnStep([&] { drift = std::max(drift, std::fabs(velocity().x)); });
    Steps(10);  // 0.2 s
    EXPECT_TRUE(near.movingLeft);
    EXPECT_EQ(drift, 0.0f);
    Steps(4);
    EXPECT_FALSE(near.movingLeft);
    EXPECT_TRUE(far.movingLeft);
    EXPECT_TRUE(m.isCapeActive);
    Release("rightArrow");
}

TEST_F(AbilityShotTest, CapeTakenOutInTheAirIsPutAwayOnLanding) {
    PimboMovement& m = Spawn({kX, 1.6f}, kCape);
    Steps(1);
    ASSERT_FALSE(m.onGround);
    m.onExtraActionPressed();
    ASSERT_TRUE(m.isCapeActive);
    for (int i = 0; i < 30 && m.isCapeActive; ++i) Steps(1);
    EXPECT_FALSE(m.isCapeActive);
    EXPECT_FALSE(Cape(m).isBlockingJump);
    EXPECT_FALSE(Cape(m).canCape);  // ready again only 0.75 s after the press
    Steps(40);
    EXPECT_TRUE(Cape(m).canCape);
}

TEST_F(AbilityShotTest, CapeDoesNothingDuringASpinOrAWallSlide) {
    PimboMovement& m = Standing(kCape);
    m.spinning = true;
    Cape(m).onExtraActionPressed();
    EXPECT_FALSE(m.isCapeActive);
    m.spinning = false;
    m.wallSliding = true;
    Cape(m).onExtraActionPressed();
    EXPECT_FALSE(m.isCapeActive);
    EXPECT_TRUE(Cape(m).canCape);
}

// Three presses give two shots; once one has ended the next press fires again. No shot while carrying.
TEST_F(AbilityShotTest, FireKeepsAtMostTwoShots) {
    PimboMovement& m = Standing(combattest::kFire);
    FirePower& fire = Fire(m);
    for (int i = 0; i < 3; ++i) m.onShootPressed();
    EXPECT_EQ(fire.fireballs, 2);
    ASSERT_EQ(Shots().size(), 2u);
    EXPECT_FALSE(Shots()[0]->movingLeft);
    EXPECT_EQ(Shots()[0]->firePowerScript.get(), &fire);
    Fireball* first = Shots()[0];
    first->deleteFireball();
    first->deleteFireball();  // twice gives back one place only
    EXPECT_EQ(fire.fireballs, 1);
    m.onShootPressed();
    EXPECT_EQ(fire.fireballs, 2);
    for (Fireball* f : Shots()) f->deleteFireball();
    m.carrying = true;
    m.onShootPressed();
    EXPECT_EQ(fire.fireballs, 0);
    m.carrying = false;
    m.groundPounding = true;
    m.onShootPressed();
    EXPECT_EQ(fire.fireballs, 0);
}

TEST_F(AbilityShotTest, FacingLeftMirrorsTheShotOffsetInBothAxes) {
    PimboMovement& m = Standing(combattest::kFire);
    m.Flip();
    m.onShootPressed();
    ASSERT_EQ(Shots().size(), 1u);
    const Vector3 p = m.transform().position();
    const Vector2 offset = Fire(m).shootOffset;
    EXPECT_NEAR(Shots()[0]->transform().position().x, p.x - offset.x, 1e-4f);
    EXPECT_NEAR(Shots()[0]->transform().position().y, p.y - offset.y, 1e-4f);
    EXPECT_TRUE(Shots()[0]->movingLeft);
}

// A fire shot knocks the first enemy away the way it flew, for 100 points, and frees its place at once.
TEST_F(AbilityShotTest, FireShotKnocksAnEnemyAwayAlongItsFlight) {
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft ? "shot to the left" : "shot to the right");
        Reload();
        GlobalVariables::score = 0;
        PimboMovement& m = Standing(combattest::kFire);
        if (facingLeft) m.Flip();
        EnemyAI& enemy = Walker(kX + (facingLeft ? -3.0f : 3.0f));
        m.onShootPressed();
        FirePower& fire = Fire(m);
        for (int i = 0; i < 60 && enemy.objectState != State::knockedAway; ++i) Steps(1);
        EXPECT_EQ(enemy.objectState, State::knockedAway);
        EXPECT_EQ(enemy.movingLeft, facingLeft);
        EXPECT_EQ(GlobalVariables::score, 100);
        EXPECT_EQ(fire.fireballs, 0);
    }
}

TEST_F(AbilityShotTest, FireShotBurstsOnAnEnemyShotsCannotHurt) {
    PimboMovement& m = Standing(combattest::kFire);
    EnemyAI& enemy = Walker(kX + 3.0f);
    enemy.canBeFireballed = false;
    m.onShootPressed();
    for (int i = 0; i < 60 && Fire(m).fireballs > 0; ++i) Steps(1);
    EXPECT_EQ(Fire(m).fireballs, 0);
    EXPECT_NE(enemy.objectState, State::knockedAway);
    EXPECT_EQ(GlobalVariables::score, 0);
    EXPECT_EQ(Count("FireBurst"), 1);
}

TEST_F(AbilityShotTest, FireShotBurstsOnAWall) {
    Spawn({kWallFace - 3.0f, 1.0f}, combattest::kFire);
    ASSERT_TRUE(Settle());
    PimboMovement& m = *Current();
    m.onShootPressed();
    Fireball* shot = Shots().front();
    for (int i = 0; i < 60 && !shot->deleted(); ++i) Steps(1);
    EXPECT_TRUE(shot->deleted());
    EXPECT_LT(shot->transform().position().x, kWallFace);
    EXPECT_EQ(Count("FireBurst"), 1);
    EXPECT_EQ(Fire(m).fireballs, 0);
    EXPECT_FALSE(shot->OwnCollider()->enabled());
    Steps(110);  // removed 2 s after it ended
    EXPECT_EQ(engine().FindObjectsOfType<Fireball>().size(), 0u);
}

// A shot that flies on with nothing in its way ends when it leaves the view, so its place comes back.
TEST_F(AbilityShotTest, FireShotLeavingTheViewGivesItsPlaceBack) {
    GameObject* view = engine().Find("Main Camera");
    view->AddComponent<engine::Camera>()->orthographicSize = 7.5f;
    PimboMovement& m = Standing(combattest::kFire);
    m.onShootPressed();
    ASSERT_EQ(Fire(m).fireballs, 1);
    int bounces = 0;
    float lastVy = 0.0f;
    Fireball* shot = Shots().front();
    OnStep([&] {
        if (!shot->deleted() && lastVy < 0.0f && shot->velocity.y > 0.0f) ++bounces;
        lastVy = shot->velocity.y;
    });
    for (int i = 0; i < 300 && Fire(m).fireballs > 0; ++i) Steps(1);
    EXPECT_EQ(Fire(m).fireballs, 0);
    EXPECT_GE(bounces, 3);  // it bounced along the floor until then
}

TEST_F(AbilityShotTest, IceShotBurstsAtItsSecondBounce) {
    GameObject* go = engine().Instantiate(kIceball, Vector3(kX, 1.5f, 0.0f));
    Iceball& shot = *go->GetComponent<Iceball>();
    shot.movingLeft = false;
    int firstBounceStep = -1;
    for (int i = 0; i < 200 && !shot.deleted(); ++i) {
        Steps(1);
        if (shot.groundHits == 1 && firstBounceStep < 0) firstBounceStep = i;
    }
    EXPECT_GE(firstBounceStep, 0);
    EXPECT_TRUE(shot.deleted());
    EXPECT_EQ(shot.groundHits, 2);
    EXPECT_EQ(Count("IceBurst"), 1);
}

// Enemies up to 1 wide get a small block, wider ones a big block; no points; the enemy rides inside,
// switched off, and stays so when it comes into view (even one never seen before).
TEST_F(AbilityShotTest, IceShotFreezesAnEnemyIntoASmallOrBigBlock) {
    const std::pair<float, const char*> cases[] = {{1.0f, "IceBlockSmall"}, {1.01f, "IceBlockBig"}};
    for (const auto& [width, block] : cases) {
        for (const bool seen : {true, false}) {
            SCOPED_TRACE(std::string(block) + (seen ? " seen" : " never seen"));
            Reload();
            EnemyAI& enemy = Enemy(kWalker, {kX + 3.0f, 0.5f}, seen);
            enemy.width = width;
            IceBlock& ice = Freeze(enemy);
            EXPECT_EQ(ice.gameObject().name(), block);
            EXPECT_FALSE(enemy.enabled());
            EXPECT_EQ(ice.transform().GetChild(IceBlock::frozenChild), &enemy.transform());
            enemy.OnBecameVisible();
            EXPECT_FALSE(enemy.enabled());
            EXPECT_EQ(GlobalVariables::score, 0);
            const Vector3 inside = enemy.transform().localPosition();
            Steps(20);
            EXPECT_EQ(enemy.transform().localPosition(), inside);
            EXPECT_EQ(enemy.transform().parent(), &ice.transform());
        }
    }
}

// A kicked block runs through two enemies (200) into a wall and shatters (100 more): the shards fly out
// diagonally, the frozen enemy is gone and the block with it half a second later.
TEST_F(AbilityShotTest, KickedIceBlockKnocksAwayEnemiesAndShattersOnAWall) {
    EnemyAI& frozen = Walker(12.0f);
    IceBlock& block = Freeze(frozen);
    EnemyAI& a = Walker(15.0f);
    EnemyAI& b = Walker(17.0f);
    block.OnCollisionEnter2D(Push(engine().CreateGameObject("Kicker"), {1, 0}, 0.5f));
    EXPECT_EQ(block.velocity.x, 0.0f);  // only a "Player" kicks
    GameObject& kicker = engine().CreateGameObject("Kicker");
    kicker.SetTag("Player");
    block.OnCollisionEnter2D(Push(kicker, {1, 0}, 0.5f));
    ASSERT_EQ(block.velocity.x, IceBlock::slideSpeed);
    ASSERT_FALSE(block.movingLeft);
    engine::Handle<GameObject> frozenObject = engine::HandleOf(&frozen.gameObject());
    std::vector<StarMoveOutward*> shards;
    for (int i = 0; i < IceBlock::shardCount; ++i)
        shards.push_back(block.transform().GetChild(i)->gameObject().GetComponent<StarMoveOutward>());
    for (int i = 0; i < 100 && block.movement != ObjectPhysics::ObjectMovement::still; ++i) Steps(1);
    EXPECT_EQ(a.objectState, State::knockedAway);
    EXPECT_EQ(b.objectState, State::knockedAway);
    EXPECT_TRUE(a.movingLeft == false && b.movingLeft == false);
    EXPECT_EQ(GlobalVariables::score, 300);
    EXPECT_LT(block.transform().position().x, kWallFace);
    const Vector3 directions[] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    for (int i = 0; i < IceBlock::shardCount; ++i) {
        EXPECT_EQ(shards[static_cast<size_t>(i)]->direction, directions[i]);
        EXPECT_TRUE(shards[static_cast<size_t>(i)]->GetComponent<engine::SpriteRenderer>()->enabled());
    }
    EXPECT_FALSE(block.OwnCollider()->enabled());
    Steps(1);
    EXPECT_FALSE(frozenObject);
    Steps(30);
    EXPECT_EQ(Count("IceBlockSmall"), 0);
}

TEST_F(AbilityShotTest, IceBlockSlidingIntoAnotherShattersBoth) {
    GameObject* restingGo = engine().Instantiate(kSmallBlock, Vector3(10.0f, 0.5f, 0.0f));
    GameObject* slidingGo = engine().Instantiate(kSmallBlock, Vector3(6.0f, 0.5f, 0.0f));
    Steps(2);
    IceBlock& sliding = *slidingGo->GetComponent<IceBlock>();
    IceBlock& resting = *restingGo->GetComponent<IceBlock>();
    sliding.movingLeft = false;
    sliding.velocity.x = IceBlock::slideSpeed;
    for (int i = 0; i < 60 && sliding.movement != ObjectPhysics::ObjectMovement::still; ++i) Steps(1);
    EXPECT_EQ(resting.movement, ObjectPhysics::ObjectMovement::still);
    EXPECT_EQ(GlobalVariables::score, 200);
}

TEST_F(AbilityShotTest, IceBlockKickNeedsAPushAboveATenth) {
    GameObject* go = engine().Instantiate(kSmallBlock, Vector3(kX + 5.0f, 0.5f, 0.0f));
    Steps(1);
    IceBlock& block = *go->GetComponent<IceBlock>();
    GameObject& kicker = engine().CreateGameObject("Kicker");
    kicker.SetTag("Player");
    struct Case {
        Vector2 normal;
        float impulse;
        float speed;
        bool left;
    };
    const Case cases[] = {{{1, 0}, 0.09f, 0.0f, true},
                          {{1, 0}, 0.11f, IceBlock::slideSpeed, false},
                          {{1, 0}, -0.11f, IceBlock::slideSpeed, true},
                          {{-1, 0}, 0.11f, IceBlock::slideSpeed, true}};
    for (const Case& c : cases) {
        block.velocity.x = 0.0f;
        block.movingLeft = true;
        block.OnCollisionEnter2D(Push(kicker, c.normal, c.impulse));
        EXPECT_EQ(block.velocity.x, c.speed) << c.impulse;
        EXPECT_EQ(block.movingLeft, c.left) << c.impulse;
    }
    EXPECT_TRUE(log().Contains("collision with Player"));
}

// Walking into a block from the left sends it right.
TEST_F(AbilityShotTest, PlayerWalkingIntoAnIceBlockKicksIt) {
    Standing(combattest::kSmall);
    GameObject* go = engine().Instantiate(kSmallBlock, Vector3(kX + 2.0f, 0.5f, 0.0f));
    IceBlock& block = *go->GetComponent<IceBlock>();
    Press("rightArrow");
    for (int i = 0; i < 60 && block.velocity.x == 0.0f; ++i) Steps(1);
    Release("rightArrow");
    EXPECT_EQ(block.velocity.x, IceBlock::slideSpeed);
    EXPECT_FALSE(block.movingLeft);
}

// A thrown ice block slides on after landing and knocks away what it meets.
TEST_F(AbilityShotTest, ThrownIceBlockKnocksAnEnemyAway) {
    PimboMovement& m = Standing(combattest::kSmall);
    GameObject* go = engine().Instantiate(kSmallBlock, Vector3(kX + 0.9f, 0.5f, 0.0f));
    IceBlock& block = *go->GetComponent<IceBlock>();
    Press("leftShift");
    Steps(1);
    ASSERT_TRUE(m.carrying);
    EnemyAI& enemy = Walker(kX + 6.0f);
    Release("leftShift");
    for (int i = 0; i < 60 && enemy.objectState != State::knockedAway; ++i) Steps(1);
    EXPECT_EQ(enemy.objectState, State::knockedAway);
    EXPECT_EQ(GlobalVariables::score, 100);
    EXPECT_GT(block.velocity.x, 0.0f);
}

// "Enemy"-tagged objects without an enemy behaviour are passed by and score nothing; a child without a
// sprite renderer does not stop the shatter.
TEST_F(AbilityShotTest, IceBlockSkipsFakeEnemiesAndShattersWithBareChildren) {
    GameObject* go = engine().Instantiate(kSmallBlock, Vector3(kX + 2.0f, 0.5f, 0.0f));
    Steps(1);
    IceBlock& block = *go->GetComponent<IceBlock>();
    // The frozen enemy's place (child 4) taken by a child without a sprite renderer, and one more after it.
    GameObject& bare = engine().CreateGameObject("Bare", &block.transform());
    GameObject& extra = engine().CreateGameObject("Extra", &block.transform());
    block.velocity.x = IceBlock::slideSpeed;
    GameObject& fake = engine().CreateGameObject("Fake");
    fake.SetTag("Enemy");
    fake.AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    block.OnTriggerEnter2D(*fake.GetComponent<engine::Collider2D>());
    EXPECT_EQ(GlobalVariables::score, 0);
    block.BreakIce();
    block.BreakIce();  // once only
    EXPECT_EQ(GlobalVariables::score, 100);
    const engine::Handle<GameObject> bareLeft = engine::HandleOf(&bare);
    const engine::Handle<GameObject> extraLeft = engine::HandleOf(&extra);
    Steps(1);
    EXPECT_FALSE(bareLeft);
    EXPECT_TRUE(extraLeft);  // only child 4 is the frozen enemy
}

// A dormant body touched by the hitbox wakes, flies off and loses its collider.
TEST_F(AbilityShotTest, HitboxWakesAndFlingsADormantEnemy) {
    EnemyAI& enemy = Enemy(kWalker, {kX + 3.0f, 0.5f}, false);
    Steps(1);
    ASSERT_FALSE(enemy.enabled());
    GameObject& hitbox = engine().CreateGameObject("Hitbox");
    hitbox.transform().SetPosition({kX + 2.0f, 0.5f});
    auto* box = hitbox.AddComponent<engine::BoxCollider2D>();
    box->SetSize({3.0f, 1.0f});
    box->SetIsTrigger(true);
    hitbox.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    hitbox.AddComponent<ObjectDefeatEnemies>();
    Steps(2);
    EXPECT_TRUE(enemy.enabled());
    EXPECT_EQ(enemy.objectState, State::knockedAway);
    EXPECT_TRUE(enemy.movingLeft);  // it was on the hitbox's right
    EXPECT_FALSE(enemy.OwnCollider()->enabled());
    EXPECT_EQ(GlobalVariables::score, 0);
    EXPECT_TRUE(log().Contains("ObjectPhysics is disabled. Enabling now..."));
}

// However a shot ends, the fire ability gets its place back: landing without a bounce, sinking in lava.
TEST_F(AbilityShotTest, ShotsEndingWithoutAWallOrEnemyGiveTheirPlaceBack) {
    PimboMovement& m = Standing(combattest::kFire);
    FirePower& fire = Fire(m);
    // Just above the floor: too low a fall to bounce (for a shot that needs a fall to bounce at all).
    m.onShootPressed();
    Fireball& low = *Shots().front();
    low.minHeightToBounce = 0.1f;
    low.transform().SetPosition({kX + 1.0f, low.height / 2.0f + 0.02f, 0.0f});
    low.peakHeight = low.transform().position().y;
    for (int i = 0; i < 10 && !low.deleted(); ++i) Steps(1);
    EXPECT_TRUE(low.deleted());
    EXPECT_EQ(fire.fireballs, 0);
    // Into a lava pool lying on the floor ahead.
    GameObject& lava = engine().CreateGameObject("Lava");
    lava.SetLayer(engine().layers().NameToLayer("Lava"));
    lava.transform().SetPosition({kX + 4.0f, 0.05f});
    auto* box = lava.AddComponent<engine::BoxCollider2D>();
    box->SetSize({6.0f, 0.5f});
    box->SetIsTrigger(true);
    m.onShootPressed();
    Fireball& shot = *Shots().front();
    for (int i = 0; i < 120 && !shot.deleted(); ++i) Steps(1);
    EXPECT_TRUE(shot.deleted());
    EXPECT_EQ(shot.objectState, State::onLava);
    EXPECT_EQ(fire.fireballs, 0);
}

// The hitbox knocks away real enemies only; an "Enemy"-tagged object without an enemy behaviour is left.
TEST_F(AbilityShotTest, HitboxPassesFakeEnemiesBy) {
    GameObject& hitbox = engine().CreateGameObject("Hitbox");
    auto* defeat = hitbox.AddComponent<ObjectDefeatEnemies>();
    GameObject& fake = engine().CreateGameObject("Fake");
    fake.SetTag("Enemy");
    auto* box = fake.AddComponent<engine::BoxCollider2D>();
    defeat->OnTriggerEnter2D(*box);
    engine::Collision2D hit;
    hit.gameObject = &fake;
    defeat->OnCollisionEnter2D(hit);
    EXPECT_TRUE(defeat->enabled());
    EXPECT_TRUE(box->enabled());
}

// The ice form's shot flies from the ability and freezes the walker ahead; the place comes back at once.
TEST_F(AbilityShotTest, IceFormFreezesTheWalkerAhead) {
    PimboMovement& m = Standing(kIce);
    EnemyAI& enemy = Walker(kX + 3.0f);
    m.onShootPressed();
    ASSERT_EQ(Fire(m).fireballs, 1);
    ASSERT_NE(dynamic_cast<Iceball*>(Shots().front()), nullptr);
    for (int i = 0; i < 60 && enemy.enabled(); ++i) Steps(1);
    EXPECT_FALSE(enemy.enabled());
    ASSERT_NE(enemy.transform().parent(), nullptr);
    EXPECT_NE(enemy.transform().parent()->gameObject().GetComponent<IceBlock>(), nullptr);
    EXPECT_EQ(Fire(m).fireballs, 0);
    EXPECT_EQ(GlobalVariables::score, 0);
}

// A slope is no wall to a shot: it bounces on up the incline.
TEST_F(AbilityShotTest, FireShotBouncesUpASlope) {
    // The fixture's 30-degree slope rises from the floor at x = 140.
    Spawn({136.0f, 1.0f}, combattest::kFire);
    ASSERT_TRUE(Settle());
    PimboMovement& m = *Current();
    m.onShootPressed();
    Fireball* shot = Shots().front();
    float highest = 0.0f;
    for (int i = 0; i < 60 && !shot->deleted(); ++i) {
        Steps(1);
        highest = std::max(highest, shot->transform().position().y);
    }
    EXPECT_FALSE(shot->deleted());
    EXPECT_GT(shot->transform().position().x, 143.0f);
    EXPECT_GT(highest, 2.0f);
}

// While the cape is out a jump waits in the buffer; it starts once the cape is put away.
TEST_F(AbilityShotTest, JumpWaitsWhileTheCapeIsOut) {
    PimboMovement& m = Standing(kCape);
    m.onExtraActionPressed();
    Steps(30);  // 0.6 s into the 0.75 s cooldown
    Press("space");
    Steps(5);
    EXPECT_TRUE(m.isCapeActive);
    EXPECT_LE(velocity().y, 1e-3f);
    for (int i = 0; i < 10 && m.isCapeActive; ++i) Steps(1);
    ASSERT_FALSE(m.isCapeActive);
    Steps(2);
    EXPECT_GT(velocity().y, 1.0f);
    Release("space");
}
