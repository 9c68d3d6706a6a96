/*
 * Runs keys, winged holders, doors and coin doors in a stepped engine and checks their state after
 * a counted number of steps. A test that needs doors places a standing player first, because a
 * door's height is worked out from that player. Collected keys are listed in GameManager and coins
 * are counted in GlobalVariables, so a test that loops over cases reloads between them. The timed
 * effects, such as a door trip, an unlocking or a coin payment, are sampled shortly before and
 * shortly after the moment they should happen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CombatTestSupport.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/level/CoinDoor.hpp"
#include "game/level/Door.hpp"
#include "game/level/EndCoinDoor.hpp"
#include "game/level/Key.hpp"
#include "game/level/Wing.hpp"
#include "game/level/WingedObject.hpp"

using namespace game;
using combattest::CombatTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kStar =
    R"({"objects": [{"id": 1, "name": "Star", "components": [{"type": "StarMoveOutward"}]}]})";
constexpr const char* kEffectCoin =
    R"({"objects": [{"id": 1, "name": "EffectCoin", "components": [{"type": "SpriteRenderer"}]}]})";

class KeysAndDoorsTest : public CombatTest {
  protected:
    PimboMovement& Player(float x = kX, const char* form = combattest::kSmall) {
        Standing(form, x);
        return *Current();
    }
    // A key lying at a point, with a small trigger.
    Key& LyingKey(Vector2 at, bool fromEnemy = false) {
        GameObject& go = engine().CreateGameObject("Key");
        go.transform().SetPosition({at.x, at.y, 0.0f});
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.5f, 0.5f});
        box->SetIsTrigger(true);
        Key* key = go.AddComponent<Key>();
        key->particle = Inline("star", kStar);
        // Set after AddComponent returns, so whatever Key does while being added still sees the
        // default values. A test that changes more fields must likewise do so before its next
        // step.
        key->fromEnemy = fromEnemy;
        return *key;
    }
    // A door at x whose height fits the given standing player.
    template <class T = Door>
    T& MakeDoor(const std::string& name, float x, const PimboMovement& standing) {
        GameObject& go = engine().CreateGameObject(name);
        // A small player's position lies half a unit lower than the door expects, so 0.5 is added:
        // a small player at y 2.0 gets a door at y 2.5. The trip test relies on the same offset
        // when it expects the arrival half a unit below the paired door.
        const float y =
            standing.transform().position().y + (standing.powerupState == PowerupState::small ? 0.5f : 0.0f);
        go.transform().SetPosition({x, y, 0.0f});
        T* door = go.AddComponent<T>();
        door->particle = Inline("star", kStar);
        return *door;
    }
    // Links both ways, so a trip through one door can be taken back through the other. Leaving
    // this out gives a door without a destination, which the coin door tests use.
    void Pair(Door& a, Door& b) {
        a.destination = b.gameObject().handle();
        b.destination = a.gameObject().handle();
    }
    // Takes two steps in all: one with the key down, and one after the release so that the next
    // tap counts as a new press. Timings measured after a tap start from there.
    void TapUp() {
        Press("upArrow");
        Steps(1);
        Release("upArrow");
        Steps(1);
    }
    // Rounds to the nearest whole step. Division in float can land just under a whole number, and
    // a plain cast would then lose a step: 22.9999 would give 22 instead of 23.
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / kStep))); }
    // True only when the movement component is disabled and the body has also left the simulation,
    // so a true result proves both halves of the freeze.
    bool Frozen(const PimboMovement& m) {
        return !m.enabled() && !m.GetComponent<engine::Rigidbody2D>()->simulated();
    }
};

TEST_F(KeysAndDoorsTest, ALyingKeyIsCollectedOnTouchAndTrailsOneUnitBehind) {
    PimboMovement& m = Player();
    Key& key = LyingKey({kX + 1.5f, m.transform().position().y});
    Steps(1);
    EXPECT_TRUE(key.collectable);
    Press("rightArrow");
    // The step limit makes a missed pickup end in the failed assertion below instead of an endless
    // loop.
    for (int i = 0; i < 60 && !key.collected; ++i) Steps(1);
    Release("rightArrow");
    ASSERT_TRUE(key.collected);
    ASSERT_EQ(GameManager::Instance()->keys.size(), 1u);
    EXPECT_EQ(GameManager::Instance()->keys.front().get(), &key.gameObject());
    EXPECT_EQ(Count("Star"), 8);
    // Gives the key time to catch up, so the trailing distance is measured with the player at
    // rest.
    Seconds(4.0f);
    const Vector3 p = Current()->transform().position();
    EXPECT_NEAR(key.actualposition.x, p.x - 1.0f, 0.15f);
    EXPECT_NEAR(key.actualposition.y, p.y, 0.15f);
    // The drawn position bounces above actualposition, so the trail is checked on actualposition
    // and the bounce is only held to its upper limit.
    EXPECT_LE(key.transform().position().y - key.actualposition.y, key.bounceheight + 1e-3f);
}

TEST_F(KeysAndDoorsTest, AKeyFromAnEnemyRisesUntouchableThenFliesToThePlayer) {
    PimboMovement& m = Player();
    const Vector3 start = m.transform().position();
    // The key starts right on the player. It overlaps from the first step, so staying uncollected
    // can only come from the key's own waiting time.
    Key& key = LyingKey({start.x, start.y}, true);
    Seconds(0.5f);
    EXPECT_FALSE(key.collected);
    EXPECT_NEAR(key.transform().position().y, start.y + 2.0f, 0.1f);
    // 1.4 s have passed by now and the key still refuses to be collected; the loop below then
    // allows it up to 100 further steps to reach the player.
    Seconds(0.9f);
    EXPECT_FALSE(key.collectable);
    EXPECT_FALSE(key.collected);
    for (int i = 0; i < 100 && !key.collected; ++i) Steps(1);
    EXPECT_TRUE(key.collected);
}

TEST_F(KeysAndDoorsTest, TheKeyReactionPlaysOnlyForAPlayerWhoStoodStill) {
    for (const bool moves : {false, true}) {
        SCOPED_TRACE(moves);
        // Each case starts from a reloaded scene and an emptied log. Otherwise the line logged for
        // the still player would also be found in the moving case.
        Reload();
        log().Clear();
        PimboMovement& m = Player();
        Key& key = LyingKey({m.transform().position().x, m.transform().position().y});
        key.shouldPlayAnimationAndAudio = true;
        key.timeThreshold = 1.0f;
        key.animationParameterTrigger = "yeah";
        // The key lies on the player and is collected within two steps, before any movement, so
        // both cases begin their waiting time alike.
        Steps(2);
        ASSERT_TRUE(key.collected);
        if (moves) {
            Press("rightArrow");
            Steps(10);
            Release("rightArrow");
            Settle();
        }
        // Twice the threshold of 1 s, so the reaction has been either played or given up by the
        // time the log is read.
        Seconds(2.0f);
        // No clip is set, so the reaction shows itself by its log line.
        EXPECT_EQ(log().Contains("reaction clip is not set"), !moves);
        // Cleared in both cases, so a reaction that was given up is not tried again later.
        EXPECT_FALSE(key.shouldPlayAnimationAndAudio);
    }
}

TEST_F(KeysAndDoorsTest, AHolderDropsItsWingsWhenItsCoinIsHiddenAndStops) {
    GameObject& holder = engine().CreateGameObject("Holder");
    holder.transform().SetPosition({kX, 3.0f, 0.0f});
    auto* winged = holder.AddComponent<WingedObject>();
    for (const bool left : {true, false}) {
        GameObject& w = engine().CreateGameObject(left ? "WingL" : "WingR", &holder.transform());
        Wing* wing = w.AddComponent<Wing>();
        wing->leftWing = left;
        winged->wings.push_back(engine::HandleOf(wing));
    }
    GameObject& coin = engine().CreateGameObject("HeldCoin", &holder.transform());
    auto* box = coin.AddComponent<engine::BoxCollider2D>();
    auto* sprite = coin.AddComponent<engine::SpriteRenderer>();
    Steps(2);
    // The holder has three child objects, but children counts only the coin; the two wings are
    // tracked in wings.
    ASSERT_EQ(winged->children.size(), 1u);
    const float y0 = holder.transform().position().y;
    Steps(10);
    EXPECT_NE(holder.transform().position().y, y0);
    // The coin counts as hidden only when its collider and its sprite are both off, so they are
    // switched off one at a time with a check between.
    box->SetEnabled(false);
    Steps(1);
    EXPECT_FALSE(winged->fell);  // its sprite still shows
    sprite->SetEnabled(false);
    Steps(1);
    EXPECT_TRUE(winged->fell);
    // Both wings have left the holder, and only the coin remains of its three children.
    EXPECT_EQ(holder.transform().childCount(), 1);
    const float stopped = holder.transform().position().y;
    Steps(10);
    EXPECT_EQ(holder.transform().position().y, stopped);
}

TEST_F(KeysAndDoorsTest, AHolderKeepsBobbingWhileOnlyItsWingsFallWithTheKey) {
    PimboMovement& m = Player();
    GameObject& holder = engine().CreateGameObject("Holder");
    holder.transform().SetPosition({m.transform().position().x, m.transform().position().y, 0.0f});
    auto* winged = holder.AddComponent<WingedObject>();
    GameObject& w = engine().CreateGameObject("Wing", &holder.transform());
    winged->wings.push_back(engine::HandleOf(w.AddComponent<Wing>()));
    Key& key = LyingKey({0.0f, 0.0f});
    // Passing false keeps the local position, so the key's (0, 0) becomes the holder's own place,
    // which is where the player stands. Keeping the world position would leave the key out of
    // reach.
    key.transform().SetParent(&holder.transform(), false);
    Steps(3);
    ASSERT_TRUE(key.collected);
    Wing* wing = w.GetComponent<Wing>();
    EXPECT_TRUE(wing->falling);
    // The wing is detached before it falls, so its drop does not depend on the holder's movement.
    EXPECT_EQ(w.transform().parent(), nullptr);
    const float y = w.transform().position().y;
    Steps(5);
    EXPECT_LT(w.transform().position().y, y);
    // Collecting the key drops the wings without setting the holder's own stop flag, unlike hiding
    // a coin in the test above.
    EXPECT_FALSE(winged->fell);
}

TEST_F(KeysAndDoorsTest, ADoorTripFreezesMovesAndReleasesThePlayerAndBothDoorsWaitForReady) {
    PimboMovement& m = Player();
    Door& a = MakeDoor("DoorA", kX, m);
    // Thirty units apart, so an arrival cannot be mistaken for a walk or a small push.
    Door& b = MakeDoor("DoorB", kX + 30.0f, m);
    Pair(a, b);
    Steps(1);
    Press("upArrow");
    Steps(1);
    Release("upArrow");
    EXPECT_TRUE(a.inUse);
    EXPECT_TRUE(b.inUse);
    EXPECT_TRUE(Frozen(m));
    // Together with the next wait this brackets the move: the player is still at the first door
    // after 0.46 s and at the second after 0.52 s.
    Seconds(0.46f);
    EXPECT_NEAR(m.transform().position().x, kX, 1e-3f);
    Seconds(0.06f);
    // A small form arrives half a unit below the paired door.
    EXPECT_NEAR(m.transform().position().x, kX + 30.0f, 1e-3f);
    EXPECT_NEAR(m.transform().position().y, b.transform().position().y - 0.5f, 0.05f);
    EXPECT_FALSE(Frozen(m));
    Settle();
    TapUp();  // refused: the doors are still closing
    EXPECT_NEAR(m.transform().position().x, kX + 30.0f, 0.05f);
    Seconds(1.0f);
    EXPECT_FALSE(a.inUse);
    EXPECT_FALSE(b.inUse);
    // The key stays down for the whole return trip, and the player still ends at the first door:
    // holding it does not send them back again.
    Press("upArrow");
    Seconds(0.6f);
    Release("upArrow");
    EXPECT_NEAR(m.transform().position().x, kX, 0.05f);
}

TEST_F(KeysAndDoorsTest, ALockedDoorWithoutAKeyRefusesOncePerPress) {
    PimboMovement& m = Player();
    Door& door = MakeDoor("Locked", kX, m);
    door.locked = true;
    Steps(1);
    Press("upArrow");
    Steps(3);
    // The flag stays set while the key is held and clears after the release, which is what limits
    // the refusal to one per press.
    EXPECT_TRUE(door.hasPlayedBlockedSound);
    EXPECT_FALSE(door.inUse);
    EXPECT_FALSE(Frozen(m));
    Release("upArrow");
    Steps(2);
    EXPECT_FALSE(door.hasPlayedBlockedSound);
}

TEST_F(KeysAndDoorsTest, ALockedDoorSpendsTheFirstKeyAndUnlocksItsPair) {
    PimboMovement& m = Player();
    const Vector3 p = m.transform().position();
    Key& first = LyingKey({p.x, p.y});
    // Steps between the two keys fix the order of collection, so the first is at the front of the
    // list and is the one to be spent.
    Steps(2);
    Key& second = LyingKey({p.x, p.y});
    Steps(2);
    ASSERT_TRUE(first.collected && second.collected);
    // Spending the key destroys its object and leaves the reference dangling. The handle is taken
    // beforehand because it can still be tested afterwards, when it reads as empty.
    const engine::Handle<GameObject> firstKey = first.gameObject().handle();
    Door& a = MakeDoor("LockedA", kX, m);
    Door& b = MakeDoor("LockedB", kX + 30.0f, m);
    Pair(a, b);
    a.locked = b.locked = true;
    Steps(1);
    TapUp();
    EXPECT_FALSE(a.locked);
    EXPECT_FALSE(b.locked);
    EXPECT_FALSE(firstKey);
    ASSERT_EQ(GameManager::Instance()->keys.size(), 1u);
    EXPECT_EQ(GameManager::Instance()->keys.front().get(), &second.gameObject());
    // Unlocking, then the trip: the player is moved 1 s after the press.
    Seconds(0.9f);
    EXPECT_NEAR(m.transform().position().x, kX, 0.05f);
    Seconds(0.2f);
    EXPECT_NEAR(m.transform().position().x, kX + 30.0f, 0.05f);
}

// One purchase attempt: opens is true when held covers required, as 5 does for 3 and 2 does not.
struct CoinCase {
    int held;
    int required;
    bool opens;
};

TEST_F(KeysAndDoorsTest, ACoinDoorSpendsItsCoinsOneByOneOrRefuses) {
    for (const CoinCase c : {CoinCase{5, 3, true}, CoinCase{2, 3, false}}) {
        SCOPED_TRACE(c.held);
        Reload();
        PimboMovement& m = Player();
        GlobalVariables::coinCount = c.held;
        CoinDoor& door = MakeDoor<CoinDoor>("CoinDoor", kX, m);
        door.locked = true;
        door.coinsRequired = c.required;
        door.coinEffectObject = Inline("coin", kEffectCoin);
        auto* box = door.gameObject().AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.0f, 2.0f});
        box->SetIsTrigger(true);
        Steps(2);
        // The range flag is set here by the door's trigger box overlapping the player, so the box
        // has to be added before the steps.
        ASSERT_TRUE(door.playerInRange);
        Press("upArrow");
        Steps(1);
        Release("upArrow");
        if (!c.opens) {
            Seconds(1.0f);
            EXPECT_EQ(GlobalVariables::coinCount, c.held);
            EXPECT_TRUE(door.hasPlayedBlockedSound || !door.inUse);
            EXPECT_FALSE(door.inUse);
            continue;
        }
        // The first coin leaves in the step of the press, 5 to 4, and one more follows each 0.25
        // s. The third is gone after 0.5 s, but the lock opens only one interval later, at 0.75 s.
        EXPECT_EQ(GlobalVariables::coinCount, 4);
        EXPECT_EQ(Count("EffectCoin"), 1);
        Seconds(0.25f);
        EXPECT_EQ(GlobalVariables::coinCount, 3);
        Seconds(0.25f);
        EXPECT_EQ(GlobalVariables::coinCount, 2);
        EXPECT_TRUE(door.locked);
        Seconds(0.25f);
        EXPECT_FALSE(door.locked);
        EXPECT_EQ(GlobalVariables::coinCount, 2);
        // A gate without a pair opens once and stays open.
        Seconds(3.0f);
        EXPECT_TRUE(door.inUse);
        EXPECT_FALSE(Frozen(m));
        EXPECT_EQ(Count("EffectCoin"), 0);
    }
}

TEST_F(KeysAndDoorsTest, StoppingTheSpendingReleasesThePlayerAndKeepsWhatWasSpent) {
    PimboMovement& m = Player();
    GlobalVariables::coinCount = 5;
    CoinDoor& door = MakeDoor<CoinDoor>("CoinDoor", kX, m);
    door.locked = true;
    door.coinsRequired = 4;
    // This door has no trigger box, so the range flag is set by hand.
    door.playerInRange = true;
    Steps(1);
    Press("upArrow");
    Steps(1);
    Release("upArrow");
    Seconds(0.3f);
    ASSERT_TRUE(door.spendingCoins());
    EXPECT_TRUE(Frozen(m));
    // Two of the four coins are paid by now, one at the press and one 0.25 s later, so the payment
    // is stopped halfway.
    EXPECT_EQ(GlobalVariables::coinCount, 3);
    door.StopSpendingCoins();
    EXPECT_FALSE(door.spendingCoins());
    // The release happens within the call itself; no step runs in between.
    EXPECT_FALSE(Frozen(m));
    Seconds(1.0f);
    // The spent coins stay spent and the door stays in use, as the scene's call leaves it.
    EXPECT_EQ(GlobalVariables::coinCount, 3);
    EXPECT_TRUE(door.locked);
    EXPECT_TRUE(door.inUse);
}

TEST_F(KeysAndDoorsTest, CoinsOfOneStepSpreadAroundTheDoor) {
    PimboMovement& m = Player();
    GlobalVariables::coinCount = 3;
    CoinDoor& door = MakeDoor<CoinDoor>("CoinDoor", kX, m);
    door.locked = true;
    door.coinsRequired = 3;
    // Three coins per step covers the whole price at once, so a single call takes the count from 3
    // to 0.
    door.coinsAtOnce = 3;
    door.coinEffectObject = Inline("coin", kEffectCoin);
    door.playerInRange = true;
    Steps(1);
    // Called directly, with no key press and no step afterwards, so the effect coins are still
    // exactly where they were created.
    door.Unlock();
    std::vector<float> xs;
    for (const auto& go : engine().objects())
        if (go->name() == "EffectCoin") xs.push_back(go->transform().position().x - kX);
    // Sorted because the order in which the objects are listed is not part of what is tested.
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], -0.5f, 1e-4f);
    EXPECT_NEAR(xs[1], 0.0f, 1e-4f);
    EXPECT_NEAR(xs[2], 0.5f, 1e-4f);
    EXPECT_EQ(GlobalVariables::coinCount, 0);
}

TEST_F(KeysAndDoorsTest, AnEndCoinDoorTakesItsPushCoinAndLetsTheRiderOff) {
    PimboMovement& m = Player();
    EndCoinDoor& door = MakeDoor<EndCoinDoor>("EndDoor", kX + 5.0f, m);
    GameObject& coin = engine().CreateGameObject("PushCoin");
    coin.transform().SetPosition(m.transform().position());
    auto* box = coin.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    door.pushCoin = coin.handle();
    Steps(1);
    // The player is 0.8 from the coin but 5 from the door, so reaching the door is measured from
    // the coin.
    coin.transform().SetPosition(m.transform().position() + Vector3(0.8f, 0.0f, 0.0f));
    EXPECT_FALSE(door.CheckForKey());
    door.OnTriggerEnter2D(*box);
    EXPECT_TRUE(door.CheckForKey());
    EXPECT_TRUE(door.PlayerAtDoor(m));  // within 0.85 of the coin
    // Makes the player ride the coin as its child. The call below asks for the coin's destruction,
    // so it must also detach the player, who would otherwise still hang under it.
    m.transform().SetParent(&coin.transform());
    door.SubtractOneCoin();
    EXPECT_EQ(m.transform().parent(), nullptr);
    EXPECT_TRUE(coin.destroyRequested());
}

}  // namespace
