#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/KYV.hpp"
#include "game/level/PlayShrugAnimation.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;

namespace {

// The staged pieces of the two mazes, played in the shipped scenes.
class MazePropsTest : public gametest::GameTest {
  protected:
    MazePropsTest() : GameTest(PIMBO_CONTENT_DIR, true) {}
    void Load(const std::string& scene) {
        EXPECT_TRUE(engine().LoadSceneNow(scene));
        Frames(10);
    }
    PimboMovement& Player() { return *GameManager::Instance()->GetPlayer(0); }
    void Hold(const std::string& key, int frames) {
        auto& input = engine().Module<engine::InputSystem>();
        input.Press("<Keyboard>/" + key);
        Frames(frames);
        input.Release("<Keyboard>/" + key);
    }
    std::shared_ptr<const engine::SpriteLibraryAsset> Look() {
        return Player().GetComponent<engine::SpriteLibrary>()->spriteLibraryAsset;
    }
    bool InState(const std::string& object, const char* state) {
        return Find(object).GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

}  // namespace

// Walking into the stone at the end of the upper road lights it and, a moment later, drops the gate of the
// vault beside it and brings out the coin trail; a second touch does nothing more.
TEST_F(MazePropsTest, TheWishingStoneOpensTheVault) {
    Load("TinyGrubbinMaze");
    EXPECT_TRUE(Find("WishGate").activeSelf());
    EXPECT_FALSE(Find("WishCoins").activeSelf());
    PlacePlayer(146.0f, 7.5f);
    Hold("rightArrow", 40);
    Frames(120);
    EXPECT_TRUE(Find("WishStone").GetComponent<KYV>()->hasTriggered);
    EXPECT_TRUE(InState("WishStone", "active"));
    EXPECT_FALSE(Find("WishGate").activeSelf());
    EXPECT_TRUE(Find("WishCoins").activeSelf());
    // Through the open gate into the vault.
    Hold("rightArrow", 60);
    EXPECT_GT(Player().transform().position().x, 151.0f);
    EXPECT_GT(Player().transform().position().y, 6.9f);
}

// The bridge hangs over the pit until the player comes near enough to see it, then comes down flush with the
// ground and carries the player across.
TEST_F(MazePropsTest, TheStoneBridgeComesDownOnceSeen) {
    Load("TinyGrubbinMaze");
    engine::GameObject& bridge = Find("StoneBridge");
    const float hanging = bridge.transform().position().y;
    Frames(120);
    EXPECT_EQ(bridge.transform().position().y, hanging);
    PlacePlayer(72.0f, 2.5f);
    Frames(240);
    EXPECT_FLOAT_EQ(bridge.transform().position().y, 1.5f);
    Hold("rightArrow", 150);
    EXPECT_GT(Player().transform().position().x, 85.0f);
    EXPECT_FALSE(Player().Dead());
}

// In the walker's room the player wears his shadowy double's look; once he is out, his own look is back and
// the room has closed for good.
TEST_F(MazePropsTest, TheShadowRoomDressesThePlayerWhileTheWalkerIsIn) {
    Load("PimboWinMaze");
    const auto own = Look();
    PlacePlayer(79.0f, 2.6f);
    Frames(5);
    EXPECT_EQ(Look(),
              engine().assets().Load<engine::SpriteLibraryAsset>("sprites/pimbo_small_shadow.library.json"));
    PlacePlayer(70.0f, 2.6f);
    Frames(5);
    EXPECT_EQ(Look(), own);
    EXPECT_FALSE(Find("ShadowRoom").GetComponent<engine::BoxCollider2D>()->enabled());
    PlacePlayer(79.0f, 2.6f);
    Frames(5);
    EXPECT_EQ(Look(), own);
}

// Walking up to the chest opens it on nothing, shows the sign and, once the player stands still, he shrugs.
TEST_F(MazePropsTest, TheEmptyChestMakesThePlayerShrug) {
    engine::LogCapture log;
    Load("PimboWinMaze");
    EXPECT_FALSE(Find("FoolsSign").activeSelf());
    PlacePlayer(54.5f, 7.6f);
    Hold("rightArrow", 45);
    bool shrugged = false;
    for (int i = 0; i < 240 && !shrugged; ++i) {
        Frames(1);
        shrugged =
            Player().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("pimbo_shrug");
    }
    EXPECT_TRUE(shrugged);
    EXPECT_TRUE(InState("FoolsChest", "active"));
    EXPECT_TRUE(Find("FoolsSign").activeSelf());
    EXPECT_TRUE(Find("Shrug").GetComponent<PlayShrugAnimation>()->hasPlayedShrug);
    // The shrug ends by itself and hands the player back to his ordinary states.
    Frames(120);
    EXPECT_FALSE(
        Player().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("pimbo_shrug"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Player"));
}
