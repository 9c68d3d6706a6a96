/*
 * Loads the first level into a freshly built engine and follows its walkers through ten seconds of
 * play. The fixture resets the game's static state around each engine, and the test wakes the
 * sleeping walkers by hand, then steps one frame at a time so that it can catch states that last
 * only briefly. Walkers are looked up by name once and kept as plain pointers, so the one that is
 * removed during the run is also watched through a handle.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/GameSetup.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/enemies/EnemyAI.hpp"

using namespace game;
using State = ObjectPhysics::ObjectState;

namespace {

// The walkers, the lava pit and the brick shelf of the first level, on its real ground.
class FirstLevelEnemiesTest : public ::testing::Test {
  protected:
    FirstLevelEnemiesTest() {
        // These statics outlive a single test, so they are put back before the engine is built;
        // otherwise values from an earlier test would still be there during set-up.
        GlobalVariables::RestoreDefaults();
        GameManager::ResetStatics();
        engine::EngineConfig config;
        config.contentDir = PIMBO_CONTENT_DIR;
        engine_ = std::make_unique<engine::Engine>(config);
        SetUpGame(*engine_);
    }
    ~FirstLevelEnemiesTest() override {
        // The engine goes first, so whatever its objects write to the statics while being torn
        // down is wiped by the two resets after it.
        engine_.reset();
        GlobalVariables::RestoreDefaults();
        GameManager::ResetStatics();
    }
    engine::Engine& engine() { return *engine_; }
    EnemyAI* Walker(const std::string& name) {
        engine::GameObject* go = engine().Find(name);
        return go ? go->GetComponent<EnemyAI>() : nullptr;
    }

  private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

TEST_F(FirstLevelEnemiesTest, WalkersSleepOffScreenThenPatrolTheShelfMeetAndSinkInTheLava) {
    engine::LogCapture log;
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    engine().RunFrames(30, 1.0f / 60.0f);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    EnemyAI* first = Walker("Grubbin0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->appeared);  // on the first screen
    const char* sleepers[] = {"Grubbin1", "Grubbin2", "Grubbin3", "Grubbin4", "Grubbin5", "Grubbin6"};
    std::map<std::string, EnemyAI*> walkers;
    for (const char* name : sleepers) {
        EnemyAI* w = Walker(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->appeared) << name;
        EXPECT_FALSE(w->enabled()) << name;
        walkers[name] = w;
    }
    // The one that walks toward the player is taken out, so the player lives through the run.
    engine().Destroy(first->gameObject());
    for (auto& [name, w] : walkers) w->OnBecameVisible();

    // The handle turns false once the object is gone, which the plain pointer in the map cannot
    // show.
    engine::Handle<engine::GameObject> sinker = walkers["Grubbin3"]->gameObject().handle();
    int meetingTurns = 0;
    bool sank = false;
    for (int frame = 0; frame < 600; ++frame) {
        const bool left4 = walkers["Grubbin4"]->movingLeft;
        const bool left5 = walkers["Grubbin5"]->movingLeft;
        engine().Frame(1.0f / 60.0f);
        // Each comparison adds 0 or 1, so a meeting that turns both walkers in the same frame
        // counts 2.
        meetingTurns +=
            (walkers["Grubbin4"]->movingLeft != left4) + (walkers["Grubbin5"]->movingLeft != left5);
        // The handle is tested first because the pointer must not be followed after the walker is
        // removed.
        if (sinker && walkers["Grubbin3"]->objectState == State::onLava) sank = true;
        for (const char* shelf : {"Grubbin2", "Grubbin6"}) {
            if (frame < 10) continue;  // landing takes a step
            EXPECT_EQ(walkers[shelf]->objectState, State::grounded) << shelf << " at " << frame;
        }
    }
    EXPECT_TRUE(sank);
    EXPECT_FALSE(sinker);  // sunk below the lava's middle and removed
    EXPECT_GE(meetingTurns, 2);
    const float shelfY = walkers["Grubbin2"]->transform().position().y;
    EXPECT_NEAR(shelfY, 5.5f, 1e-3f);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}
