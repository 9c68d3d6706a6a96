#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/enemies/FallingSpike.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/level/BubbleBehavior.hpp"
#include "game/level/EnemyStateSpriteSwitcher.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/player/PimboSlip.hpp"
#include "game/player/PowerStates.hpp"

using namespace game;

namespace {

constexpr const char* kStartled = "sprites/pimbo_small_scared.library.json";

// The first level's small extras, played through the program's whole set-up.
class FirstLevelExtrasTest : public gametest::GameTest {
  protected:
    FirstLevelExtrasTest() : GameTest(PIMBO_CONTENT_DIR, true) {
        EXPECT_TRUE(engine().LoadSceneNow("WUQ1-1"));
        Frames(10);
    }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& go : engine().objects()) n += go->name() == name && !go->destroyRequested();
        return n;
    }
    PimboMovement& Player() { return *GameManager::Instance()->GetPlayer(0); }
    engine::Vector3 PlayerAt() { return Player().transform().position(); }
    // Brings an object to the player instead of walking the player across the level.
    void BringToPlayer(const std::string& name) { Find(name).transform().SetPosition(PlayerAt()); }
    std::shared_ptr<const engine::SpriteLibraryAsset> Look() {
        return Player().GetComponent<engine::SpriteLibrary>()->spriteLibraryAsset;
    }
    // Steps until `done` holds, at most `limit` frames; false when it never did.
    template <typename F>
    bool Until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    Grubbin& Walker(const std::string& name) { return *Find(name).GetComponent<Grubbin>(); }
};

}  // namespace

// The first walker steps onto the springboard set into the ground: it is tossed up, and the push over the
// board sends it on at its speed plus the push, so it lands past the board's far edge.
TEST_F(FirstLevelExtrasTest, TheSpringboardTossesTheFirstWalkerOnOverIt) {
    engine::LogCapture log;
    Grubbin& walker = Walker("Grubbin0");
    ASSERT_TRUE(walker.movingLeft);
    ASSERT_TRUE(Until([&] { return log.Contains("Horizontal impulse applied while rising!"); }, 120));
    EXPECT_GT(walker.velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(walker.velocity.x, 2.0f + 2.0f);
    EXPECT_TRUE(walker.movingLeft);
    ASSERT_TRUE(Until([&] { return walker.objectState == ObjectPhysics::ObjectState::grounded; }, 120));
    EXPECT_LT(walker.transform().position().x, 19.8f);
    EXPECT_FLOAT_EQ(walker.velocity.x, 4.0f);
}

// The walker that hops by nature is tossed by the board too; as it rises its hop is taken away, so it
// lands from the toss and walks on instead of hopping on for ever.
TEST_F(FirstLevelExtrasTest, TheHoppingWalkerSettlesAfterItsToss) {
    engine().Destroy(Find("Grubbin0"));
    Grubbin& hopper = Walker("HopperGrubbin");
    // It sleeps until the camera first sees it.
    EXPECT_FALSE(hopper.appeared);
    hopper.OnBecameVisible();
    EXPECT_EQ(hopper.movement, ObjectPhysics::ObjectMovement::bouncing);
    EXPECT_FLOAT_EQ(hopper.bounceHeight, 7.0f);
    ASSERT_TRUE(Until([&] { return hopper.velocity.y > 1.0f; }, 300));
    Frames(1);
    EXPECT_FLOAT_EQ(hopper.bounceHeight, 0.0f);
    ASSERT_TRUE(Until([&] { return hopper.objectState == ObjectPhysics::ObjectState::grounded; }, 120));
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_EQ(hopper.objectState, ObjectPhysics::ObjectState::grounded) << i;
    }
    EXPECT_NEAR(hopper.transform().position().y, 2.5f, 1e-3f);
}

// Walking in under the first hanging spike lets it go; while it drops, the player on the ground before it
// looks startled, and once it has landed the player has its own look back.
TEST_F(FirstLevelExtrasTest, ThePlayerLooksStartledWhileTheFirstSpikeDrops) {
    const auto own = Look();
    const auto startled = engine().assets().Load<engine::SpriteLibraryAsset>(kStartled);
    ASSERT_NE(startled, nullptr);
    FallingSpike& spike = *Find("FallingSpike0").GetComponent<FallingSpike>();
    // Nothing else on the way: the first walker and the banana are taken out.
    engine().Destroy(Find("Grubbin0"));
    engine().Destroy(Find("Banana"));
    const engine::Handle<engine::GameObject> player = Player().gameObject().handle();
    auto& input = engine().Module<engine::InputSystem>();
    input.Press("<Keyboard>/rightArrow");
    ASSERT_TRUE(Until([&] { return spike.movement == ObjectPhysics::ObjectMovement::sliding; }, 200));
    Frames(4);
    ASSERT_TRUE(player);
    EXPECT_EQ(Look(), startled);
    EXPECT_GT(spike.transform().position().y, 3.0f);
    ASSERT_TRUE(Until([&] { return spike.objectState == ObjectPhysics::ObjectState::grounded; }, 60));
    Frames(2);
    input.Release("<Keyboard>/rightArrow");
    ASSERT_TRUE(player);
    EXPECT_EQ(Look(), own);
    EXPECT_LT(PlayerAt().x, 15.5f);
}

// A spike that only hangs keeps the zone's ground box off, though the zone sees it; and the box that sees it
// starts above a big player's head, so that walking under the spike startles nobody.
TEST_F(FirstLevelExtrasTest, AHangingSpikeKeepsTheStartledZoneOff) {
    engine::GameObject& zone = Find("StartledZone");
    const auto boxes = zone.GetComponents<engine::BoxCollider2D>();
    ASSERT_EQ(boxes.size(), 2u);
    Frames(5);
    EXPECT_FALSE(zone.GetComponent<EnemyStateSpriteSwitcher>()->fallingSpikesInTrigger.empty());
    EXPECT_FALSE(boxes[0]->enabled());
    const float bigPlayerTop = 2.0f + 1.9f;
    EXPECT_GT(boxes[1]->bounds().yMin(), bigPlayerTop);
    EXPECT_LT(boxes[0]->bounds().xMax(), Find("FallingSpike0").transform().position().x - 0.4f);
}

// The zones that switch the player's own rules: no corner slide under the first block, no fling off the
// platform over the lava. Each switch is back on once the player leaves.
TEST_F(FirstLevelExtrasTest, ZonesSwitchCornerSlideAndPlatformFlingWhileThePlayerIsInside) {
    struct Case {
        const char* zone;
        bool PimboMovement::*flag;
    };
    const Case cases[] = {{"FirstBlockCornerZone", &PimboMovement::doCornerCorrection},
                          {"PlatformCalmZone", &PimboMovement::doMovingPlatformMomentum}};
    for (const Case& c : cases) {
        engine::GameObject& zone = Find(c.zone);
        const engine::Vector3 home = zone.transform().position();
        EXPECT_TRUE(Player().*c.flag) << c.zone;
        zone.transform().SetPosition(PlayerAt());
        Frames(2);
        EXPECT_FALSE(Player().*c.flag) << c.zone;
        zone.transform().SetPosition(home);
        Frames(2);
        EXPECT_TRUE(Player().*c.flag) << c.zone;
    }
}

// Taking a green coin sets off a burst of stars around it; the stars fly out and are gone a second later.
TEST_F(FirstLevelExtrasTest, AGreenCoinGoesOffInStars) {
    engine::GameObject& burst = Find("GreenCoinStars0");
    EXPECT_FALSE(burst.activeSelf());
    EXPECT_EQ(Count("Star"), 0);
    BringToPlayer("GreenCoinSparkle0");
    BringToPlayer("GreenCoin0");
    Frames(3);
    EXPECT_TRUE(burst.activeSelf());
    EXPECT_EQ(Count("Star"), 8);
    EXPECT_EQ(GameManager::Instance()->collectedGreenCoins.size(), 1u);
    Frames(70);
    EXPECT_EQ(Count("Star"), 0);
}

// The two big coins count what they are worth.
TEST_F(FirstLevelExtrasTest, TheThirtyAndFiftyCoinsCountTheirWorth) {
    struct Case {
        const char* coin;
        int worth;
    };
    for (const Case& c : {Case{"ThirtyCoin", 30}, Case{"FiftyCoin", 50}}) {
        const int before = GlobalVariables::coinCount;
        BringToPlayer(c.coin);
        Frames(3);
        EXPECT_EQ(GlobalVariables::coinCount, before + c.worth) << c.coin;
    }
}

TEST_F(FirstLevelExtrasTest, TheBananaSendsThePlayerTumblingUntilItLands) {
    BringToPlayer("Banana");
    Frames(2);
    EXPECT_NE(Player().GetComponent<PimboSlip>(), nullptr);
    EXPECT_FALSE(Player().enabled());
    ASSERT_TRUE(Until([&] { return Player().GetComponent<PimboSlip>() == nullptr; }, 300));
    EXPECT_TRUE(Player().enabled());
}

// The signpost at the start shows for five seconds, then fades out over two; the lantern keeps hanging
// upright while its chain swings.
TEST_F(FirstLevelExtrasTest, TheSignpostFadesAndTheLanternHangsUpright) {
    // The walkers would reach the idle player before the sign is gone.
    engine().Destroy(Find("Grubbin0"));
    engine().Destroy(Find("HopperGrubbin"));
    engine::SpriteRenderer& sign = *Find("StartSign").GetComponent<engine::SpriteRenderer>();
    const engine::Handle<engine::GameObject> signH = sign.gameObject().handle();
    engine::GameObject& swing = Find("LanternSwing");
    engine::GameObject& lantern = Find("Lantern");
    Frames(30);
    EXPECT_GT(std::fabs(swing.transform().eulerAngles().z), 1.0f);
    const engine::Quaternion upright = lantern.transform().rotation();
    EXPECT_NEAR(upright.w, 1.0f, 1e-5f);
    EXPECT_NE(lantern.transform().position().x, swing.transform().position().x);
    EXPECT_FLOAT_EQ(sign.color.a, 1.0f);
    Frames(5 * 60);
    EXPECT_LT(sign.color.a, 1.0f);
    EXPECT_GT(sign.color.a, 0.0f);
    Frames(2 * 60);
    ASSERT_TRUE(signH);
    EXPECT_FLOAT_EQ(sign.color.a, 0.0f);
}

// The player's breath bubble, let go in the level's water, rises and fades out; one let go in the air
// bursts at once.
TEST_F(FirstLevelExtrasTest, BreathBubblesLiveInTheWaterOnly) {
    const auto bubble = engine().assets().Load<engine::Template>("templates/effects/Bubble.json");
    ASSERT_NE(bubble, nullptr);
    const engine::Vector3 water = Find("Water").transform().position();
    engine::GameObject* wet = engine().Instantiate(*bubble, water);
    engine::GameObject* dry = engine().Instantiate(*bubble, water + engine::Vector3(0, 6, 0));
    ASSERT_NE(wet, nullptr);
    ASSERT_NE(dry, nullptr);
    ASSERT_NE(wet->GetComponent<BubbleBehavior>(), nullptr);
    const engine::Handle<engine::GameObject> wetH = wet->handle();
    const engine::Handle<engine::GameObject> dryH = dry->handle();
    Frames(6);
    EXPECT_FALSE(dryH);
    ASSERT_TRUE(wetH);
    EXPECT_GT(wet->transform().position().y, water.y);
    Frames(120);
    EXPECT_FALSE(wetH);
}

// The grow item by the second checkpoint makes the player big and is back in its place a while later,
// for a player who comes back to the checkpoint small.
TEST_F(FirstLevelExtrasTest, TheSpareGrowItemComesBackAfterItIsTaken) {
    engine().Destroy(Find("Grubbin0"));
    engine().Destroy(Find("HopperGrubbin"));
    engine::GameObject& item = Find("SpareGrowItem");
    const engine::Handle<engine::GameObject> itemH = item.handle();
    auto* look = item.GetComponent<engine::SpriteRenderer>();
    const engine::Vector3 home = item.transform().position();
    BringToPlayer("SpareGrowItem");
    Frames(3);
    EXPECT_FALSE(look->enabled());
    // Back in its place, away from the player who would take it again the moment it shows.
    item.transform().SetPosition(home);
    ASSERT_TRUE(Until([] { return GameManager::Instance()->GetPlayer(0) != nullptr; }, 120));
    Frames(60);
    EXPECT_EQ(Player().powerupState, PowerStates::PowerupState::big);
    EXPECT_FALSE(look->enabled());
    Frames(4 * 60);
    ASSERT_TRUE(itemH);
    EXPECT_TRUE(look->enabled());
}
