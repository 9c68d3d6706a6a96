#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/ConveyorBelt.hpp"
#include "game/level/Vine.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;

namespace {

// The second level, played from the start with the scripted run of tests/fixtures/escape_maze_run.txt.
class EscapeMazeTest : public gametest::GameTest {
  protected:
    EscapeMazeTest() : GameTest(PIMBO_CONTENT_DIR, true) {}

    void Play(int frames, const std::string& run = "/escape_maze_run.txt") {
        std::string error;
        auto script = engine::InputScript::LoadFile(std::string(PIMBO_FIXTURES_DIR) + run, &error);
        ASSERT_TRUE(script) << error;
        engine().Module<engine::InputSystem>().SetScript(std::move(*script));
        ASSERT_TRUE(engine().LoadSceneNow("HowWillPimboEscapeThisMaze"));
        Frames(frames);
    }
    engine::GameObject* Find(const std::string& name) { return engine().Find(name); }

    engine::LogCapture log_;
};

}  // namespace

TEST_F(EscapeMazeTest, ASmallPlayerGetsThroughEveryPieceToTheLastStairs) {
    Play(3400);
    auto* player = engine().FindObjectOfType<PimboMovement>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(engine().scenes().activeSceneName(), "HowWillPimboEscapeThisMaze");
    EXPECT_TRUE(player->gameObject().CompareTag("Player"));
    EXPECT_GT(player->transform().position().x, 165.0f);
    // The screen-clearing block is used up: the walkers on screen are gone, the one far off is not.
    EXPECT_EQ(Find("ZUVBlock"), nullptr);
    for (const char* walker : {"Grubbin0", "Grubbin1", "Grubbin2"})
        EXPECT_EQ(Find(walker), nullptr) << walker;
    EXPECT_NE(Find("Grubbin3"), nullptr);
    // The lift winched the gate up once per arrival at the top.
    EXPECT_GT(Find("Gate")->transform().position().y, 16.0f);
    for (const auto& line : log_.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(EscapeMazeTest, VinesGrowToTheirHeightsAndTheFirstStopsUnderItsBrick) {
    ASSERT_TRUE(engine().LoadSceneNow("HowWillPimboEscapeThisMaze"));
    Frames(60 * 12);
    const auto height = [&](const char* name) {
        return Find(name)->GetComponent<engine::SpriteRenderer>()->size.y;
    };
    EXPECT_NEAR(height("Vine0"), 3.0f, 0.05f);  // from the ground at 2 to the brick at 5
    EXPECT_FLOAT_EQ(Find("Vine0")->GetComponent<Vine>()->increaseRate, 0.0f);
    EXPECT_FLOAT_EQ(height("Vine1"), 3.0f);
    EXPECT_FLOAT_EQ(height("Vine2"), 6.0f);
    EXPECT_EQ(log_.Count("Obstacle hit: Ground"), 1);
}

TEST_F(EscapeMazeTest, TheBeltIsLaidOutAsItsLengthSays) {
    ASSERT_TRUE(engine().LoadSceneNow("HowWillPimboEscapeThisMaze"));
    Frames(1);
    auto* belt = Find("ConveyorBelt")->GetComponent<ConveyorBelt>();
    const engine::Vector3 left = belt->left->transform().localPosition();
    const engine::Vector2 middle = belt->middle->GetComponent<engine::SpriteRenderer>()->size;
    belt->ChangeLength(belt->length);
    EXPECT_EQ(belt->left->transform().localPosition(), left);
    EXPECT_EQ(belt->middle->GetComponent<engine::SpriteRenderer>()->size, middle);
}

// The recorded run to the axe: the walkers on the bridge stand still while the axe falls, then the bridge and
// the walkers go down into the lava, the friend shows and the banner is drawn before the win screen.
TEST_F(EscapeMazeTest, TheAxeDropsTheBridgeWithItsWalkersAndShowsTheBanner) {
    const std::string run = "/../runs/HowWillPimboEscapeThisMaze.txt";
    Play(3760, run);
    const std::vector<std::string> walkers{"BridgeGrubbin0", "BridgeGrubbin1"};
    std::vector<float> frozenAt;
    for (const auto& name : walkers) {
        ASSERT_NE(Find(name), nullptr) << name;
        frozenAt.push_back(Find(name)->transform().position().x);
    }
    Frames(30);
    for (size_t i = 0; i < walkers.size(); ++i)
        EXPECT_FLOAT_EQ(Find(walkers[i])->transform().position().x, frozenAt[i]) << walkers[i];

    Frames(4100 - 3790);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Find("BridgeTile" + std::to_string(i)), nullptr) << i;
    for (const auto& name : walkers) {
        if (engine::GameObject* walker = Find(name)) {
            EXPECT_LT(walker->transform().position().y, 1.0f) << name << " still on the bridge";
        }
    }
    ASSERT_NE(Find("Friend"), nullptr);
    engine::GameObject* banner = Find("CastleClear");
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->GetComponentInParent<engine::Canvas>(), nullptr)
        << "the banner has no canvas to draw on";
    EXPECT_FALSE(GameManager::Instance()->levelFinished());

    Frames(120);
    EXPECT_TRUE(GameManager::Instance()->levelFinished());
    for (const auto& line : log_.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}
