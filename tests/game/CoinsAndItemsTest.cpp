/*
 * Tests coins and power-up items by putting them on a player, or moving them there, and stepping
 * the simulation until the contact has been handled. Collecting happens in two stages: the score,
 * coins or form change at once while the object is hidden and cannot be touched, and its removal
 * or return follows after a delay. Coin count and score are global and outlive a reload, so the
 * tests that loop over cases restore the defaults after each Reload. Handles show whether an
 * object still exists once it may have been destroyed.
 */
#include <gtest/gtest.h>

#include "ItemTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/Coin.hpp"
#include "game/level/PowerUp.hpp"

using namespace game;
using engine::Vector2;
using engine::Vector3;
using itemtest::ItemTest;

namespace {

constexpr const char* kCoin = "templates/items/Coin.json";
constexpr const char* kTenCoin = "templates/items/TenCoin.json";
constexpr const char* kGreenCoin = "templates/items/GreenCoin.json";
constexpr const char* kBlockCoin = "templates/items/BlockCoin.json";

class CoinsAndItemsTest : public ItemTest {
  protected:
    // A missing renderer counts as hidden, just as a missing box counts as untouchable below.
    static bool Shown(const engine::Component& c) {
        const auto* renderer = c.GetComponent<engine::SpriteRenderer>();
        return renderer && renderer->enabled();
    }
    static bool Touchable(const engine::Component& c) {
        const auto* box = c.GetComponent<engine::BoxCollider2D>();
        return box && box->enabled();
    }
    // Frames of the fixture's step that cover s seconds.
    static int StepsFor(float seconds) { return static_cast<int>(seconds / kStep) + 2; }
};

}  // namespace

// --- coins ---

TEST(CoinTableTest, ValuesByAmountWithGreenAndBeyondWorthNothing) {
    EXPECT_EQ(Coin::ValueOf(Coin::Amount::one), 1);
    EXPECT_EQ(Coin::ValueOf(Coin::Amount::ten), 10);
    EXPECT_EQ(Coin::ValueOf(Coin::Amount::thirty), 30);
    EXPECT_EQ(Coin::ValueOf(Coin::Amount::fifty), 50);
    EXPECT_EQ(Coin::ValueOf(Coin::Amount::green), 0);
    // Casts give amounts outside the named ones, on both sides, which must fall back to 0.
    EXPECT_EQ(Coin::ValueOf(static_cast<Coin::Amount>(7)), 0);
    EXPECT_EQ(Coin::ValueOf(static_cast<Coin::Amount>(-1)), 0);
}

TEST_F(CoinsAndItemsTest, ATouchCollectsTheCoinOnceWithItsScoreThenItGoesWhenItsSoundEnds) {
    struct Case {
        const char* path;
        int value;
    };
    for (const Case c : {Case{kCoin, 1}, Case{kTenCoin, 10}}) {
        Reload();
        // Without this the ten coin would start from the first case's total and end at 11 instead
        // of 10.
        GlobalVariables::RestoreDefaults();
        PimboMovement& player = Standing(combattest::kSmall);
        Coin& coin = Make<Coin>(c.path, Vector2(player.transform().position()));
        // Taken while the coin is alive. After the removal the reference dangles, and only the
        // handle may be asked.
        engine::Handle<Coin> handle = engine::HandleOf(&coin);
        Steps(3);
        EXPECT_EQ(Coins(), c.value) << c.path;
        EXPECT_EQ(Score(), c.value * 100) << c.path;
        ASSERT_TRUE(handle) << c.path;
        EXPECT_FALSE(Shown(coin));
        EXPECT_FALSE(Touchable(coin));
        // The length is read before stepping, while the coin still exists to hold its sound.
        Steps(StepsFor(coin.coinSound->length()));
        EXPECT_FALSE(handle) << c.path << " is removed after its sound";
        EXPECT_EQ(Coins(), c.value) << c.path << " counted once";
    }
}

TEST_F(CoinsAndItemsTest, AFiftyCoinOverAHundredGivesALife) {
    PimboMovement& player = Standing(combattest::kSmall);
    // Made out of reach, so the type and the starting count can be set before the contact.
    Coin& coin = Make<Coin>(kCoin, {kX + 30, 5});
    coin.type = Coin::Amount::fifty;
    GlobalVariables::coinCount = 60;
    const int lives = Lives();
    coin.transform().SetPosition(player.transform().position());
    Steps(3);
    // 60 + 50 = 110: a hundred are traded for the life and 10 stay. The score still counts the
    // full value, 50 * 100.
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Lives(), lives + 1);
    EXPECT_EQ(Score(), 5000);
}

TEST_F(CoinsAndItemsTest, AGreenCoinStaysHiddenAndIsHandedToTheLevelManager) {
    PimboMovement& player = Standing(combattest::kSmall);
    Coin& listed = Make<Coin>(kGreenCoin, {kX + 30, 5});
    // Being in this list is what makes the coin count as one of the level's; a green coin outside
    // it scores but is not added to collectedGreenCoins.
    GameManager::Instance()->greenCoins.push_back(listed.gameObject().handle());
    listed.transform().SetPosition(player.transform().position());
    Steps(3);
    EXPECT_EQ(Score(), 4000);
    EXPECT_EQ(Coins(), 0);
    ASSERT_EQ(GameManager::Instance()->collectedGreenCoins.size(), 1u);
    // Long enough for a removal after the sound to show. A green coin stays in the scene, hidden,
    // instead of being destroyed.
    Steps(StepsFor(2.0f));
    EXPECT_FALSE(listed.destroyRequested());
    EXPECT_FALSE(Shown(listed));
    EXPECT_FALSE(Touchable(listed));
}

TEST_F(CoinsAndItemsTest, ACoinWithoutASoundIsReportedAndStillCollected) {
    PimboMovement& player = Standing(combattest::kSmall);
    Coin& coin = Make<Coin>(kCoin, {kX + 30, 5});
    // Cleared before the first step, because that step is where the missing sound is reported.
    coin.coinSound.reset();
    engine::Handle<Coin> handle = engine::HandleOf(&coin);
    Steps(1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "coinSound"));
    coin.transform().SetPosition(player.transform().position());
    Steps(3);
    EXPECT_EQ(Coins(), 1);
    // With no sound to wait for, the coin is gone within the same three steps.
    EXPECT_FALSE(handle);
}

TEST_F(CoinsAndItemsTest, APoppedCoinArcsOutOfReachAndScoresOnceAtTheEnd) {
    struct Case {
        float bounceTime;
        float peakBy;  // seconds until the arc's top, 0 for the animation path
    };
    // A bounceTime of 0.5 peaks halfway, at 0.25 s. With 0 the animation path is taken, so no
    // height is checked.
    for (const Case c : {Case{0.5f, 0.25f}, Case{0.0f, 0.0f}}) {
        Reload();
        GlobalVariables::RestoreDefaults();
        PimboMovement& player = Standing(combattest::kSmall);
        const Vector3 at = player.transform().position();
        // Placed right on the player on purpose: if PopUp left the collider on, the touch would
        // collect the coin as well and the count would be 2.
        Coin& coin = Make<Coin>(kBlockCoin, Vector2(at));
        coin.bounceTime = c.bounceTime;
        engine::Handle<Coin> handle = engine::HandleOf(&coin);
        coin.PopUp();
        EXPECT_FALSE(Touchable(coin)) << "at once, on both paths";
        if (c.peakBy > 0) {
            // Takes off the two spare steps that StepsFor adds, to stop close to the top of the
            // arc before the coin falls again.
            Steps(StepsFor(c.peakBy) - 2);
            EXPECT_NEAR(coin.transform().position().y, at.y + coin.bounceHeight, 0.1f);
        }
        // Covers the whole bounce again from the top, so the arc has ended and the coin has been
        // counted.
        Steps(StepsFor(0.5f));
        EXPECT_EQ(Coins(), 1) << "bounceTime " << c.bounceTime;
        Steps(StepsFor(coin.coinSound ? coin.coinSound->length() : 0.0f));
        EXPECT_FALSE(handle);
        EXPECT_EQ(Coins(), 1) << "bounceTime " << c.bounceTime;
    }
}

TEST_F(CoinsAndItemsTest, AGreenCoinPoppedByABlockIsCollectedAtOnceWithAWarning) {
    Coin& coin = Make<Coin>(kGreenCoin, {kX + 30, 5});
    coin.PopUp();
    EXPECT_TRUE(log().Contains("WARNING: Green coin pop-up not implemented yet!!"));
    // The score comes straight from PopUp, with no step and no player contact in between.
    EXPECT_EQ(Score(), 4000);
    EXPECT_TRUE(GameManager::Instance()->collectedGreenCoins.empty()) << "not one of the level's green coins";
}

// --- power-up items ---

TEST_F(CoinsAndItemsTest, AnItemSleepsUntilItIsFirstSeen) {
    PowerUp& item = Make<PowerUp>("templates/items/GrowItem.json", {kX + 30, 0.45f});
    Steps(2);
    // The item switches itself off in its first steps, so the ten steps that follow must not move
    // it at all.
    EXPECT_FALSE(item.enabled());
    const float x = item.transform().position().x;
    Steps(10);
    EXPECT_EQ(item.transform().position().x, x);
    // Called by hand in place of the renderer's event; it wakes the item, which then walks to the
    // right.
    item.OnBecameVisible();
    Steps(10);
    EXPECT_GT(item.transform().position().x, x);
}

TEST_F(CoinsAndItemsTest, FormItemsChangeTheFormByTheRulesAndAlwaysScore) {
    struct Case {
        const char* item;
        const char* form;
        bool changes;
    };
    const Case cases[] = {
        {"GrowItem", combattest::kSmall, true},
        {"GrowItem", combattest::kFire, false},  // a big form offered to a power form
        {"GrowItem", combattest::kBig, false},   // the very same form
        {"FireItem", combattest::kFire, false},
        {"FireItem", combattest::kSmall, true},
        {"CapeItem", combattest::kFire, true},  // another power variant
        {"TinyItem", combattest::kFire, true},  // tiny always changes
        {"TinyItem", combattest::kTiny, false},
    };
    for (const Case& c : cases) {
        Reload();
        GlobalVariables::RestoreDefaults();
        PimboMovement& player = Standing(c.form);
        PowerUp& item = Make<PowerUp>(std::string("templates/items/") + c.item + ".json",
                                      Vector2(player.transform().position()));
        engine::Handle<PowerUp> handle = engine::HandleOf(&item);
        Steps(2);
        // A form change shows as one PimboTransformation object in the scene. A GrowItem on the
        // fire form makes none, yet the item is used up and scores 1000 all the same.
        EXPECT_EQ(Count("PimboTransformation") == 1, c.changes) << c.item << " on " << c.form;
        EXPECT_EQ(Score(), 1000) << c.item << " on " << c.form;
        ASSERT_TRUE(handle);
        EXPECT_FALSE(Shown(item));
        EXPECT_FALSE(Touchable(item));
        Steps(StepsFor(2.0f));
        EXPECT_FALSE(handle) << "removed 2 s after use";
    }
}

TEST_F(CoinsAndItemsTest, TheStarGivesStarPowerAndItsMusic) {
    PimboMovement& player = Standing(combattest::kSmall);
    Make<PowerUp>("templates/items/StarItem.json", Vector2(player.transform().position()));
    Steps(2);
    EXPECT_TRUE(Current()->starPower);
    EXPECT_EQ(Score(), 1000);
    EXPECT_EQ(Count("StarMusic"), 1);
}

TEST_F(CoinsAndItemsTest, AStarTouchedByAPlayerSensorWithoutThePlayerComponentStays) {
    PowerUp& star = Make<PowerUp>("templates/items/StarItem.json", {kX + 30, 0.45f});
    engine::GameObject& sensor = engine().CreateGameObject("Sensor");
    // The tag alone gets the sensor as far as the item's contact code. The star needs a
    // PimboMovement to give its power to, so without one it logs the problem and stays usable.
    sensor.SetTag("Player");
    sensor.transform().SetPosition(star.transform().position());
    auto* box = sensor.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    sensor.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    Steps(3);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(Shown(star));
    EXPECT_TRUE(Touchable(star));
    EXPECT_TRUE(log().Contains("no PimboMovement"));
}

TEST_F(CoinsAndItemsTest, TheExtraLifeAddsALifeShowsItsSignAndNeverComesBack) {
    PimboMovement& player = Standing(combattest::kSmall);
    PowerUp& item = Make<PowerUp>("templates/items/OneUpItem.json", Vector2(player.transform().position()));
    // Set before the first step, so the touch already meets a Temporal item. The life must win
    // over that type, or the item would come back and could be collected for more lives.
    item.powerUpType = PowerUp::PowerUpType::Temporal;
    engine::Handle<PowerUp> handle = engine::HandleOf(&item);
    const int lives = Lives();
    Steps(2);
    EXPECT_EQ(Lives(), lives + 1);
    EXPECT_EQ(Score(), 0);
    engine::GameObject* sign = Live("OneUpSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetComponent<engine::Rigidbody2D>()->velocity(), Vector2(0, item.upSpeed));
    // The sign lasts about a second and the item about two, so the item is checked only after the
    // second wait.
    Steps(StepsFor(1.0f));
    EXPECT_EQ(Live("OneUpSign"), nullptr);
    Steps(StepsFor(1.0f));
    EXPECT_FALSE(handle) << "a life item is removed even when Temporal";
}

TEST_F(CoinsAndItemsTest, ATemporalItemComesBackAfterItsInactiveTime) {
    PimboMovement& player = Standing(combattest::kSmall);
    PowerUp& item = Make<PowerUp>("templates/items/FireItem.json", Vector2(player.transform().position()));
    item.powerUpType = PowerUp::PowerUpType::Temporal;
    item.temporalInactiveTime = 1.0f;
    Steps(2);
    EXPECT_EQ(Score(), 1000);
    EXPECT_FALSE(Shown(item));
    // If it stayed, the returning item would touch the player again, hide at once and raise the
    // score past 1000.
    item.transform().SetPosition({kX + 30, 0.45f, 0});  // out of the new form's way
    Steps(StepsFor(1.0f));
    EXPECT_TRUE(Shown(item));
    EXPECT_TRUE(Touchable(item));
    EXPECT_TRUE(item.enabled());
    EXPECT_EQ(Score(), 1000);
}

// Asks canGetPowerup directly, with no player or steps. A big form is refused by big and power
// states, a power form only by the same variant, and tiny only by tiny. So fire is refused to a
// fire player but given to an ice one.
TEST_F(CoinsAndItemsTest, WhoGetsAFormFollowsStateAndVariant) {
    PowerUp& grow = Make<PowerUp>("templates/items/GrowItem.json", {kX + 30, 5});
    PowerUp& fire = Make<PowerUp>("templates/items/FireItem.json", {kX + 32, 5});
    PowerUp& tiny = Make<PowerUp>("templates/items/TinyItem.json", {kX + 34, 5});
    using S = PowerupState;
    EXPECT_TRUE(grow.canGetPowerup(S::small, ""));
    EXPECT_TRUE(grow.canGetPowerup(S::tiny, ""));
    EXPECT_FALSE(grow.canGetPowerup(S::big, ""));
    EXPECT_FALSE(grow.canGetPowerup(S::power, "fire"));
    EXPECT_FALSE(fire.canGetPowerup(S::power, "fire"));
    EXPECT_TRUE(fire.canGetPowerup(S::power, "ice"));
    EXPECT_TRUE(fire.canGetPowerup(S::big, ""));
    EXPECT_TRUE(tiny.canGetPowerup(S::power, "cape"));
    EXPECT_FALSE(tiny.canGetPowerup(S::tiny, ""));
}
