/*
 * Checks how an enemy reacts to player contact, to being seen, to star power, to removal and to
 * the cape, in small scenes built in code. The sorting tests use a subclass that records the
 * chosen reaction as a string; the others run the real reactions and look at state, position,
 * score, log or spawned objects. An enemy is asleep after its first step, so tests that need a
 * walking one step once and then call OnBecameVisible. Tests that build objects for each case
 * destroy them and step again, because all cases share one engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BodyTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using gametest::BodyTest;
using State = ObjectPhysics::ObjectState;

namespace {

// Records which reaction the classification chose instead of acting on it.
class RecordingEnemy : public EnemyAI {
  public:
    std::vector<std::string> calls;
    void hitByStarPower(GameObject&) override { calls.push_back("star"); }
    void hitByStomp(GameObject&) override { calls.push_back("stomp"); }
    void hitBySpinJump(PimboMovement&) override { calls.push_back("spin"); }
    void hitByGroundPound(PimboMovement&) override { calls.push_back("pound"); }
    void hitOnSide(GameObject&) override { calls.push_back("side"); }
    void touchNonPlayer(GameObject&) override { calls.push_back("other"); }
};

// An enemy kind with its own stomp, as the walking enemies have.
class StompableEnemy : public EnemyAI {
  public:
    // Counts instead of reacting, so a star hit wrongly passed on to the stomp handler would show
    // as a nonzero count.
    int stomps = 0;
    void hitByStomp(GameObject&) override { ++stomps; }
};

class EnemyTest : public BodyTest {
  protected:
    // A player form at rest: its own behaviour stays switched off, so only its state is read.
    PimboMovement& Player(Vector2 at, float colliderHeight = 1.0f, PowerupState state = PowerupState::small) {
        GameObject& go = engine().CreateGameObject("Pimbo");
        go.SetTag("Player");
        go.SetLayer(kPlayer);
        go.transform().SetPosition(at);
        auto* body = go.AddComponent<engine::Rigidbody2D>();
        // Without gravity the player keeps the exact height a case gives it while steps run; the
        // falling test switches gravity back on.
        body->SetGravityScale(0.0f);
        go.AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, colliderHeight});
        auto* m = go.AddComponent<PimboMovement>();
        m->SetEnabled(false);
        m->powerupState = state;
        return *m;
    }
    // Without a template argument this builds a plain EnemyAI with its built-in reactions; the
    // recording kind has to be asked for by type.
    template <class T = EnemyAI>
    T& Enemy(Vector2 at, const std::string& name = "Enemy") {
        T& enemy = Body<T>(at, {1, 1}, kEnemy, name);
        enemy.gameObject().SetTag("Enemy");
        return enemy;
    }
    GameManager& Manager() { return *engine().CreateGameObject("GameManager").AddComponent<GameManager>(); }
    static std::shared_ptr<const engine::Template> ItemTemplate() {
        return std::make_shared<engine::Template>(
            "inline/held_item.json",
            nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "HeldItem"}]})"));
    }
    // An object whose removal is requested can still be in the engine's list, so it is left out of
    // the count. The cast is there because engine() is called on a non-const fixture.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (const auto& go : const_cast<EnemyTest*>(this)->engine().objects())
            n += go->name() == name && !go->destroyRequested();
        return n;
    }
};

}  // namespace

TEST_F(EnemyTest, PlayerContactIsSortedByStarPowerFeetHeightAndMoveFlags) {
    struct Case {
        const char* name;
        PowerupState state;
        float colliderHeight;
        float enemyY;
        float playerY;
        bool star;
        bool spinning;
        bool pounding;
        const char* expected;
    };
    constexpr auto S = PowerupState::small;
    constexpr auto B = PowerupState::big;
    const Case cases[] = {
        // Small forms: feet 0.4 of half the collider below the body, so 0.2 for a collider of 1.
        {"small, feet exactly at the stomp line", S, 1, 0, 0.4f, false, false, false, "side"},
        {"small, feet just above", S, 1, 0, 0.4001f, false, false, false, "stomp"},
        {"small spinning just above", S, 1, 0, 0.4001f, false, true, false, "spin"},
        {"small pounding just above", S, 1, 0, 0.4001f, false, false, true, "pound"},
        {"spinning and pounding: the spin counts", S, 1, 0, 0.4001f, false, true, true, "spin"},
        {"spinning at the line is a side hit", S, 1, 0, 0.4f, false, true, false, "side"},
        {"tiny counts as small", PowerupState::tiny, 1, 0, 0.4001f, false, false, false, "stomp"},
        {"small well below", S, 1, 0, -2.0f, false, false, false, "side"},
        // Big forms: 0.7 of half the collider, so 0.7 for a collider of 2.
        {"big, feet exactly at the stomp line", B, 2, 0.5f, 1.4f, false, false, false, "side"},
        {"big, feet just above", B, 2, 0.5f, 1.4001f, false, false, false, "stomp"},
        {"big where the small factor would be above", B, 2, 0.5f, 1.2f, false, false, false, "side"},
        {"powered uses the big factor", PowerupState::power, 2, 0.5f, 1.4f, false, false, false, "side"},
        {"star power from above", S, 1, 0, 3.0f, true, true, false, "star"},
        {"star power from the side", B, 2, 0, 0.0f, true, false, false, "star"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& enemy = Enemy<RecordingEnemy>({0, c.enemyY});
        PimboMovement& m = Player({1.0f, c.playerY}, c.colliderHeight, c.state);
        m.starPower = c.star;
        m.spinning = c.spinning;
        m.groundPounding = c.pounding;
        // Called directly, so the outcome rests on heights and flags, not on whether physics
        // reports a contact.
        enemy.hitByPlayer(m.gameObject());
        // Comparing the whole list also fails when a second reaction runs after the right one.
        EXPECT_EQ(enemy.calls, std::vector<std::string>{c.expected});
        engine().Destroy(enemy.gameObject());
        engine().Destroy(m.gameObject());
        Steps(1);
    }
}

TEST_F(EnemyTest, TriggerContactIsIgnoredWhileDormantKnockedAwayOrSinking) {
    struct Case {
        const char* name;
        bool awake;
        State state;
        bool player;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{"dormant", false, State::falling, true, {}},
                          {"awake", true, State::falling, true, {"side"}},
                          {"awake, not a player", true, State::grounded, false, {"other"}},
                          {"knocked away", true, State::knockedAway, true, {}},
                          {"sinking in lava", true, State::onLava, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& enemy = Enemy<RecordingEnemy>({0, 0});
        enemy.movement = ObjectPhysics::ObjectMovement::still;
        PimboMovement& m = Player({0.5f, 0.0f});
        // The object keeps its PimboMovement and loses only the tag, so this case shows that the
        // tag decides between the player and the other branch.
        if (!c.player) m.gameObject().SetTag("Untagged");
        Steps(1);
        EXPECT_FALSE(enemy.enabled());
        if (c.awake) enemy.OnBecameVisible();
        // Set after the step and the wake-up, so neither can replace the state before the contact
        // arrives.
        enemy.objectState = c.state;
        enemy.OnTriggerEnter2D(*m.gameObject().GetComponent<engine::Collider2D>());
        EXPECT_EQ(enemy.calls, c.expected);
        engine().Destroy(enemy.gameObject());
        engine().Destroy(m.gameObject());
        Steps(1);
    }
}

TEST_F(EnemyTest, PlayerTaggedObjectWithoutPlayerPartsIsReportedAndIgnored) {
    engine::LogCapture log;
    auto& enemy = Enemy<RecordingEnemy>({0, 0});
    GameObject& impostor = Box("Impostor", {0.5f, 0}, {1, 1}, kPlayer, "Player");
    enemy.hitByPlayer(impostor);
    EXPECT_TRUE(enemy.calls.empty());
    // The message has to name the object, so that a wrongly tagged one can be found in a scene.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Impostor"));
}

// Runs the sorting through real physics. The enemy's top is at 1.0, so contact begins with the
// player's centre near 1.5 and its feet at 1.3, well above the stomp line at 0.7. The player may
// sink almost 0.6 further within a step and still count as stomping.
TEST_F(EnemyTest, PlayerFallingOntoAnAwakeEnemyStompsIt) {
    auto& enemy = Enemy<RecordingEnemy>({0, 0.5f});
    enemy.movement = ObjectPhysics::ObjectMovement::still;
    Floor(-5.0f, 5.0f);
    PimboMovement& m = Player({0.0f, 3.0f});
    m.gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(1.0f);
    Steps(1);
    enemy.OnBecameVisible();
    // Stops at the first recorded reaction; if none comes within 60 steps, the comparison below
    // fails on an empty list.
    for (int i = 0; i < 60 && enemy.calls.empty(); ++i) Steps(1);
    EXPECT_EQ(enemy.calls, std::vector<std::string>{"stomp"});
}

TEST_F(EnemyTest, DormantEnemyStandsStillButItsDelayedCallsRun) {
    Floor(-10.0f, 10.0f);
    EnemyAI& enemy = Enemy({0, 0.5f});
    Steps(1);
    EXPECT_FALSE(enemy.enabled());
    // The enemy starts out facing left. The delayed flip must change that flag during sleep while
    // the position stays put, and once awake the enemy therefore walks right.
    enemy.Invoke("Flip", 0.1f);
    Steps(30);
    EXPECT_FALSE(enemy.movingLeft);
    EXPECT_EQ(Pos(enemy), Vector3(0, 0.5f, 0));
    enemy.OnBecameVisible();
    EXPECT_TRUE(enemy.enabled());
    EXPECT_TRUE(enemy.appeared);
    Steps(10);
    EXPECT_GT(Pos(enemy).x, 0.3f);
    // Awake for good: leaving the screen does not put it back to sleep.
    enemy.OnBecameInvisible();
    EXPECT_FALSE(enemy.IsVisible());
    const float x = Pos(enemy).x;
    Steps(10);
    EXPECT_GT(Pos(enemy).x, x);
}

TEST_F(EnemyTest, EnemyCreatedSwitchedOffAndThenSeenStaysAwake) {
    Floor(-10.0f, 10.0f);
    EnemyAI& enemy = Enemy({0, 0.5f});
    // Switched off before its first step, so its start-up may come only after it has been seen.
    // That start-up must not put it back to sleep, or it would not walk left below.
    enemy.SetEnabled(false);
    Steps(2);
    enemy.OnBecameVisible();
    Steps(10);
    EXPECT_TRUE(enemy.enabled());
    EXPECT_LT(Pos(enemy).x, -0.3f);
}

TEST_F(EnemyTest, StarPowerKnocksAwayEveryKindAwayFromThePlayerForPoints) {
    Manager();
    EnemyAI& plain = Enemy({0, 0.5f}, "Plain");
    auto& stompable = Enemy<StompableEnemy>({10, 0.5f}, "Stompable");
    // The players stand on opposite sides, at 1 beside the enemy at 0 and at 9 beside the one at
    // 10, so a fixed throw direction would fail one of the two position checks.
    PimboMovement& right = Player({1.0f, 0.5f});
    PimboMovement& left = Player({9.0f, 0.5f});
    right.starPower = true;
    left.starPower = true;
    Steps(1);
    plain.OnBecameVisible();
    stompable.OnBecameVisible();
    plain.hitByPlayer(right.gameObject());
    stompable.hitByPlayer(left.gameObject());
    EXPECT_EQ(plain.objectState, State::knockedAway);
    EXPECT_EQ(stompable.objectState, State::knockedAway);
    EXPECT_EQ(stompable.stomps, 0);
    // Both knock-aways count towards one shared score, hence 200 for the two.
    EXPECT_EQ(GlobalVariables::score, 200);
    Steps(10);
    EXPECT_LT(Pos(plain).x, 0.0f);
    EXPECT_GT(Pos(stompable).x, 10.0f);
}

TEST_F(EnemyTest, SideHitTurnsASmallPlayerIntoTheCustomDeathAndDamagesABigOne) {
    for (const PowerupState state : {PowerupState::small, PowerupState::big}) {
        const bool small = state == PowerupState::small;
        SCOPED_TRACE(small ? "small" : "big");
        // A fresh capture for each form, so the small player's death line cannot be found during
        // the big player's check.
        engine::LogCapture log;
        EnemyAI& enemy = Enemy({0, 0.5f});
        enemy.customDeath = std::make_shared<engine::Template>(
            "inline/squashed.json",
            nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "SquashedPimbo"}]})"));
        std::vector<GameObject*> damaged;
        // The listener holds a reference to the local list, so the enemy has to be gone before
        // this pass of the loop ends.
        enemy.onPlayerDamaged.AddListener([&](GameObject* p) { damaged.push_back(p); });
        PimboMovement& m = Player({0.8f, 0.5f}, small ? 1.0f : 2.0f, state);
        enemy.hitByPlayer(m.gameObject());
        if (small) {
            EXPECT_TRUE(damaged.empty());
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Info, "Is player small? True | Custom Death: SquashedPimbo"));
        } else {
            EXPECT_EQ(damaged, std::vector<GameObject*>{&m.gameObject()});
            EXPECT_FALSE(log.Contains("Custom Death"));
        }
        engine().Destroy(enemy.gameObject());
        engine().Destroy(m.gameObject());
        Steps(1);
    }
}

TEST_F(EnemyTest, SpinJumpWithTheStompEffectOnADefaultEnemyDamagesThePlayer) {
    EnemyAI& enemy = Enemy({0, 0.5f});
    enemy.spinJumpEffect = EnemyAI::SpinJumpEffect::stomp;
    int damaged = 0;
    enemy.onPlayerDamaged.AddListener([&](GameObject*) { ++damaged; });
    // Feet at 1.5 - 0.2 = 1.3 are above the line at 0.5 + 0.2 = 0.7, so the spin is chosen. Its
    // stomp effect then meets an enemy kind without a stomp of its own, and the player is hurt
    // exactly once.
    PimboMovement& m = Player({0.0f, 1.5f});
    m.spinning = true;
    enemy.hitByPlayer(m.gameObject());
    EXPECT_EQ(damaged, 1);
}

TEST_F(EnemyTest, HeldItemIsReleasedOnceByKnockAwayOrRemoval) {
    struct Case {
        const char* name;
        int knockAways;
        bool destroy;
    };
    const Case cases[] = {{"knocked away twice", 2, false},
                          {"removed without a knock-away", 0, true},
                          {"knocked away, then removed", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyAI& enemy = Enemy({2, 1});
        enemy.heldItem = ItemTemplate();
        enemy.itemSpawnOffset = {0, 1, 0};
        Steps(1);
        // Two knock-aways follow each other without a step between them, so the second must
        // already see that the item has been released.
        for (int i = 0; i < c.knockAways; ++i) enemy.KnockAway(true, true);
        if (c.destroy) engine().Destroy(enemy.gameObject());
        Steps(1);
        EXPECT_EQ(CountNamed("HeldItem"), 1);
        if (GameObject* item = engine().Find("HeldItem")) {
            // The enemy's position (2, 1) plus the spawn offset (0, 1) gives (2, 2).
            EXPECT_EQ(item->transform().position(), Vector3(2, 2, 0));
            engine().Destroy(*item);
        }
        // In the first case the enemy is removed only now, after its item was released and
        // cleared. The count of 0 below shows that removal does not release another.
        if (!c.destroy) engine().Destroy(enemy.gameObject());
        Steps(1);
        EXPECT_EQ(CountNamed("HeldItem"), 0);
    }
}

TEST_F(EnemyTest, HeldItemIsNotCreatedWhileTheSceneUnloads) {
    ASSERT_TRUE(engine().LoadSceneNow("enemy_with_item.json"));
    Steps(1);
    // Without an enemy in the first scene the final check would pass without testing anything.
    ASSERT_NE(engine().FindObjectOfType<EnemyAI>(), nullptr);
    ASSERT_TRUE(engine().LoadSceneNow("coin_count.json"));
    Steps(1);
    EXPECT_EQ(engine().Find("HeldItem"), nullptr);
}

TEST_F(EnemyTest, CapeTurnsAnEnemyWalkingTowardThePlayerOnly) {
    struct Case {
        bool hitFromLeft;
        bool movingLeft;
        bool turns;
    };
    // The enemy turns when both flags agree: hit from the left while walking left means it is
    // heading for the player.
    const Case cases[] = {
        {true, true, true}, {true, false, false}, {false, false, true}, {false, true, false}};
    EnemyAI& enemy = Enemy({0, 0});
    for (const Case& c : cases) {
        enemy.movingLeft = c.movingLeft;
        enemy.OnCapeAttack(c.hitFromLeft);
        // The inequality flips the direction only when a turn is expected: true with a turn gives
        // false, false without a turn stays false.
        EXPECT_EQ(enemy.movingLeft, c.movingLeft != c.turns);
    }
}
