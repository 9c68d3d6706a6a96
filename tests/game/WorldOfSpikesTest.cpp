#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Localization.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Collider2D.hpp"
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
#include "game/level/Firebar.hpp"
#include "game/level/Flag.hpp"
#include "game/level/SpikeyHazard.hpp"

using namespace game;

namespace {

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
    engine::GameObject* Named(const std::string& name) {
        for (const auto& go : engine().objects())
            if (go->name() == name) return go.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(WorldOfSpikesTest, HoldsEachHazardTheGreenCoinsCheckpointsDeadlyPitsAndTheGoal) {
    EXPECT_EQ(CountOf<TortlinController>(), 1u);
    EXPECT_EQ(CountOf<Grubbin>(), 3u);
    EXPECT_EQ(CountOf<Fusebug>(), 1u);
    EXPECT_EQ(CountOf<Cannon>(), 2u);  // the cannon and the arrow trap
    EXPECT_EQ(CountOf<Firebar>(), 1u);
    EXPECT_EQ(CountOf<Burner>(), 1u);
    EXPECT_EQ(CountOf<BigSpikeWOS>(), 1u);
    EXPECT_EQ(CountOf<Banana>(), 1u);
    // Three spines laid out at the start, two spikes and the big spike's point.
    EXPECT_EQ(CountOf<SpikeyHazard>(), 6u);
    // The checkpoints are there even while the checkpoints modifier has them switched off.
    for (const char* name : {"Checkpoint0", "Checkpoint1"}) {
        engine::GameObject* checkpoint = Named(name);
        ASSERT_NE(checkpoint, nullptr) << name;
        EXPECT_NE(checkpoint->GetComponent<Checkpoint>(), nullptr) << name;
    }
    EXPECT_EQ(GameManager::Instance()->greenCoins.size(), 3u);
    int pits = 0;
    for (engine::GameObject* go : engine().FindGameObjectsWithTag("Deadly"))
        pits += go->GetComponent<engine::Collider2D>()->isTrigger();
    EXPECT_EQ(pits, 3);
    EXPECT_EQ(engine().localization().Get("Level_TheWorldofSpikes"), "Level: World of Spikes");
    // It ends at a goal pole before the closed end.
    ASSERT_EQ(CountOf<Flag>(), 1u);
    EXPECT_NEAR(engine().FindObjectsOfType<Flag>().front()->transform().position().x, 145.5f, 1e-4f);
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
    for (Grubbin* walker : engine().FindObjectsOfType<Grubbin>())
        EXPECT_EQ(walker->objectState, ObjectPhysics::ObjectState::knockedAway);
    engine::GameObject* brick = Named("Brick0");
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE(brick->GetComponent<BreakableBlocks>()->broken);
}
