#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/GameSetup.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;

namespace {

// The first level as the game runs it: its manager, its lives screen and its game-over screen.
class DeathRoadTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    DeathRoadTest() {
        GlobalVariables::RestoreDefaults();
        GameManager::ResetStatics();
        engine::EngineConfig config;
        config.contentDir = PIMBO_CONTENT_DIR;
        engine_ = std::make_unique<engine::Engine>(config);
        SetUpGame(*engine_);
    }
    ~DeathRoadTest() override {
        engine_.reset();
        GlobalVariables::RestoreDefaults();
        GameManager::ResetStatics();
    }
    engine::Engine& engine() { return *engine_; }
    const std::string& Scene() const { return engine_->scenes().activeSceneName(); }
    PimboMovement* Player() {
        GameManager* manager = GameManager::Instance();
        return manager ? manager->GetPlayer(0) : nullptr;
    }
    // Frames until the named scene is the active one; the seconds taken, or -1.
    float SecondsUntilScene(const std::string& name, float limit) {
        for (int i = 1; i <= static_cast<int>(limit / kFrame); ++i) {
            engine().RunFrames(1, kFrame);
            if (Scene() == name) return i * kFrame;
        }
        return -1.0f;
    }
    int Live(const std::string& name) {
        int n = 0;
        for (const auto& go : engine().objects()) n += go->name() == name && !go->destroyRequested();
        return n;
    }

    engine::LogCapture log_;

  private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

TEST_F(DeathRoadTest, AHitSmallPlayerDiesLosesALifeSeesTheLivesScreenAndComesBack) {
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    engine().RunFrames(10, kFrame);
    PimboMovement* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->powerupState, PowerupState::small);
    const int lives = GlobalVariables::lives;
    player->damagePimbo(false);
    engine().RunFrames(1, kFrame);
    EXPECT_EQ(Live("PimboDead"), 1);
    EXPECT_EQ(Player(), nullptr);
    // The death object falls for its second, then the life is taken and the lives scene loads.
    const float seconds = SecondsUntilScene("Lives", 3.0f);
    EXPECT_NEAR(seconds, 1.0f, 0.1f);
    EXPECT_EQ(GlobalVariables::lives, lives - 1);
    // The lives scene plays and loads the level again, with a fresh player.
    EXPECT_GT(SecondsUntilScene("WUQ1-1", 15.0f), 0.0f);
    engine().RunFrames(5, kFrame);
    ASSERT_NE(Player(), nullptr);
    EXPECT_FALSE(Player()->dead);
    EXPECT_EQ(GlobalVariables::lives, lives - 1);
}

TEST_F(DeathRoadTest, TheLastLifeEndsInTheGameOverScreen) {
    GlobalVariables::lives = 1;
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    engine().RunFrames(10, kFrame);
    ASSERT_NE(Player(), nullptr);
    Player()->damagePimbo(false);
    engine().RunFrames(80, kFrame);
    EXPECT_EQ(GlobalVariables::lives, 0);
    EXPECT_EQ(Scene(), "WUQ1-1");
    engine::GameObject* screen = GameManager::Instance()->gameOverScreen.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeSelf());
}
