#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RawImage.hpp"
#include "game/core/Checkpoint.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/enemies/Fusebug.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/enemies/TortlinController.hpp"
#include "game/level/Banana.hpp"
#include "game/level/BigSpikeWOS.hpp"
#include "game/level/BreakableBlocks.hpp"
#include "game/level/Burner.hpp"
#include "game/level/Cannon.hpp"
#include "game/level/CrusherHit.hpp"
#include "game/level/DamagingCustomDeath.hpp"
#include "game/level/Firebar.hpp"
#include "game/level/Flag.hpp"
#include "game/level/SpikeyHazard.hpp"
#include "game/level/explosion.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;

namespace {

constexpr float kGround = 2.5f;  // the player's height standing on the ground

// The hazards level, played through the program's whole set-up.
class WorldOfSpikesTest : public gametest::GameTest {
  protected:
    WorldOfSpikesTest() : GameTest(PIMBO_CONTENT_DIR, true) {
        EXPECT_TRUE(engine().LoadSceneNow("TheWorldofSpikes"));
        Frames(10);
    }
    template <class T>
    size_t CountOf() {
        return engine().FindObjectsOfType<T>().size();
    }
    bool Active(const std::string& name) {
        engine::GameObject* go = FindOrNull(name);
        return go && go->activeInHierarchy();
    }
};

}  // namespace

TEST_F(WorldOfSpikesTest, HoldsEachHazardTheGreenCoinsCheckpointsDeadlyPitsAndTheGoal) {
    EXPECT_EQ(CountOf<TortlinController>(), 1u);
    EXPECT_EQ(CountOf<Grubbin>(), 4u);  // three at the start, one on the boulder's ledge
    EXPECT_EQ(CountOf<Fusebug>(), 1u);
    EXPECT_EQ(CountOf<Cannon>(), 2u);  // the cannon and the arrow trap
    EXPECT_EQ(CountOf<Firebar>(), 1u);
    EXPECT_EQ(CountOf<Burner>(), 1u);
    EXPECT_EQ(CountOf<BigSpikeWOS>(), 1u);
    EXPECT_EQ(CountOf<Banana>(), 1u);
    EXPECT_EQ(CountOf<DamagingCustomDeath>(), 1u);  // the needle bed
    EXPECT_EQ(CountOf<CrusherHit>(), 1u);           // the crate on the boulder's ledge
    // Three spines laid out at the start, two spikes and the big spike's point.
    EXPECT_EQ(CountOf<SpikeyHazard>(), 6u);
    // The checkpoints are there even while the checkpoints modifier has them switched off.
    for (const char* name : {"Checkpoint0", "Checkpoint1", "Checkpoint2"}) {
        engine::GameObject* checkpoint = FindOrNull(name);
        ASSERT_NE(checkpoint, nullptr) << name;
        EXPECT_NE(checkpoint->GetComponent<Checkpoint>(), nullptr) << name;
    }
    EXPECT_EQ(GameManager::Instance()->greenCoins.size(), 3u);
    int pits = 0;
    for (engine::GameObject* go : engine().FindGameObjectsWithTag("Deadly"))
        pits += go->GetComponent<engine::Collider2D>()->isTrigger();
    EXPECT_EQ(pits, 5);  // four pits and the zone under the whole level
    EXPECT_EQ(engine().localization().Get("Level_TheWorldofSpikes"), "Level: World of Spikes");
    // It ends at a goal pole before the closed end.
    ASSERT_EQ(CountOf<Flag>(), 1u);
    EXPECT_NEAR(engine().FindObjectsOfType<Flag>().front()->transform().position().x, 178.5f, 1e-4f);
}

// Standing at the start: a jump on the shelled enemy as it arrives puts it in its shell; the player lands
// on it again and kicks it into the closed start, and it comes back through the three walkers (100 each)
// into the brick in front of the tunnel.
TEST_F(WorldOfSpikesTest, TheShellKickedOffTheStartRunsThroughTheWalkersIntoTheBrick) {
    auto& input = engine().Module<engine::InputSystem>();
    Frames(160);
    input.Press("<Keyboard>/space");
    Frames(10);
    input.Release("<Keyboard>/space");
    Frames(400);
    EXPECT_EQ(GlobalVariables::score, 300);
    // The walker waiting on the boulder's ledge far ahead is not in this.
    for (Grubbin* walker : engine().FindObjectsOfType<Grubbin>())
        if (walker->gameObject().name() != "LedgeGrubbin")
            EXPECT_EQ(walker->objectState, ObjectPhysics::ObjectState::knockedAway)
                << walker->gameObject().name();
    engine::GameObject* brick = FindOrNull("Brick0");
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE(brick->GetComponent<BreakableBlocks>()->broken);
}

// Running into the zone after the third pit: out of sight on the ledge ahead a spiked boulder drops in, rolls
// past the banana lookout (it screeches) and smashes the crate (a burst that goes when its sound ends), while
// the picture at the top shows the ledge through a second camera; once the boulder has fallen into the pit
// the picture goes, and the boulder is removed as it leaves the view. The player is not touched by any of it.
TEST_F(WorldOfSpikesTest,
       TheBoulderRollsPastTheLookoutKnocksTheWalkerOffAndSmashesTheCrateWhileThePictureShowsIt) {
    EXPECT_FALSE(Active("BoulderRun"));
    EXPECT_FALSE(Active("SpikeCamUI"));
    PimboMovement& player = PlacePlayer(138.5f, kGround);
    Frames(3);
    ASSERT_TRUE(Active("BoulderRun"));
    ASSERT_TRUE(Active("SpikeCam") && Active("SpikeCamUI"));
    auto* camera = FindOrNull("SpikeCam")->GetComponent<engine::Camera>();
    auto* view = FindOrNull("SpikeCamView")->GetComponent<engine::RawImage>();
    ASSERT_NE(camera->targetTexture, nullptr);
    EXPECT_EQ(view->texture, camera->targetTexture);
    // The rumble comes a moment after the boulder is let go.
    auto* rumble = FindOrNull("Rumble")->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(rumble->isPlaying());
    Frames(15);
    EXPECT_TRUE(rumble->isPlaying());

    auto* lookout = FindOrNull("BananaLookout")->GetComponent<engine::Animator>();
    auto* crate = FindOrNull("SmashCrate")->GetComponent<ObjectPhysics>();
    bool screeched = false;
    bool burst = false;
    bool walkerKnocked = false;
    for (int i = 0; i < 120 && crate->objectState != ObjectPhysics::ObjectState::knockedAway; ++i) {
        Frames(1);
        screeched = screeched || lookout->GetCurrentAnimatorStateInfo(0).IsName("screech");
        burst = burst || !engine().FindObjectsOfType<explosion>().empty();
        const engine::GameObject* walker = FindOrNull("LedgeGrubbin");
        walkerKnocked = walkerKnocked || (walker && walker->GetComponent<Grubbin>()->objectState ==
                                                        ObjectPhysics::ObjectState::knockedAway);
    }
    EXPECT_TRUE(screeched);
    // The walker on the ledge, woken by the second camera's view, is knocked off by the boulder's hitbox.
    EXPECT_TRUE(walkerKnocked);
    EXPECT_EQ(crate->objectState, ObjectPhysics::ObjectState::knockedAway);
    Frames(1);
    EXPECT_TRUE(burst || !engine().FindObjectsOfType<explosion>().empty());

    Frames(180);
    EXPECT_EQ(FindOrNull("SpikedBoulder"), nullptr);
    EXPECT_FALSE(Active("SpikeCam"));
    EXPECT_FALSE(Active("SpikeCamUI"));
    EXPECT_TRUE(engine().FindObjectsOfType<explosion>().empty());
    EXPECT_TRUE(lookout->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_FALSE(player.Dead());
}

// A small player walking into the needle bed is skewered: it turns into the skewered look, which takes the
// life.
TEST_F(WorldOfSpikesTest, TheNeedleBedSkewersASmallPlayer) {
    PlacePlayer(148.0f, kGround);
    engine().Module<engine::InputSystem>().Press("<Keyboard>/rightArrow");
    bool skewered = false;
    for (int i = 0; i < 90 && !skewered; ++i) {
        Frames(1);
        skewered = FindOrNull("PimboSkewered") != nullptr;
    }
    EXPECT_TRUE(skewered);
    EXPECT_EQ(GameManager::Instance()->GetPlayer(0), nullptr);
}

// The last checkpoint lies just before the boulder's zone: a player put back there meets the moment again.
TEST_F(WorldOfSpikesTest, APlayerPutBackAtTheLastCheckpointMeetsTheBoulderMomentAgain) {
    engine().prefs().SetInt("Checkpoints", 1);
    GlobalVariables::checkpoint = 2;
    ASSERT_TRUE(engine().LoadSceneNow("TheWorldofSpikes"));
    Frames(5);
    PimboMovement* player = GameManager::Instance()->GetPlayer(0);
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->transform().position().x, 137.5f, 1.0f);
    EXPECT_FALSE(Active("BoulderRun"));
    engine().Module<engine::InputSystem>().Press("<Keyboard>/rightArrow");
    bool started = false;
    for (int i = 0; i < 90 && !started; ++i) {
        Frames(1);
        started = Active("BoulderRun") && Active("SpikeCamUI");
    }
    EXPECT_TRUE(started);
}
