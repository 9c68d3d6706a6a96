/*
 * Checks the first level as a whole: its load, its level record, the state dump, the camera and
 * the walkers. The fixture loads no scene, so a test can set the globals before the load or go
 * without a level. Most checks run a known number of frames at a sixtieth of a second and then
 * read the manager or the objects it holds. The camera and walker tests move or wake objects
 * directly instead of playing up to them.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.hpp"
#include <map>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StateDump.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameSetup.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/core/CameraZone.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/ui/LevelInfo.hpp"

using namespace game;

namespace {

class FirstLevelTest : public gametest::GameTest {
  protected:
    FirstLevelTest() : GameTest(PIMBO_CONTENT_DIR, true) {}
};

}  // namespace

TEST_F(FirstLevelTest, LoadsCleanlyUnderItsManagerWithTheCameraAndItsZones) {
    // Capturing starts before the load, so errors logged while the scene is being built are caught
    // along with those of the first 60 frames.
    engine::LogCapture log;
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    engine().RunFrames(60, 1.0f / 60.0f);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->greenCoins.size(), 3u);
    for (const auto& coin : gm->greenCoins) EXPECT_TRUE(coin);
    EXPECT_EQ(gm->totalCoins, 109);  // 29 plain coins, a thirty- and a fifty-coin
    EXPECT_LT(gm->currentTime, 200.0f);
    engine::GameObject* camera = engine().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<CameraFollow>(), nullptr);
    EXPECT_EQ(camera->GetComponents<CameraZone>().size(), 2u);
    EXPECT_EQ(gm->greenCoinUIImages.size(), 3u);
    ASSERT_TRUE(gm->timerText);
    // Sixty frames are one second of play, enough to take the clock below 200 and its text to 199.
    EXPECT_EQ(gm->timerText->text, "<mspace=0.8em>199");
    EXPECT_EQ(gm->levelNameText->text, "Test level");
}

TEST_F(FirstLevelTest, LevelRecordNamesTheScene) {
    const auto record = engine().assets().Load<LevelInfo>("levels/WUQ1-1.json");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->levelID, "WUQ1-1");
    EXPECT_EQ(record->levelScene, "WUQ1-1");
    EXPECT_EQ(record->lives, 3);
    EXPECT_TRUE(record->xImage);
    EXPECT_GE(engine().scenes().BuildIndexOf(record->levelScene), 0);
}

TEST_F(FirstLevelTest, StateDumpCarriesTheRunTheLevelAndThePlayers) {
    auto record = std::make_shared<LevelInfo>();
    record->levelID = "WUQ1-1";
    // The record and the globals are set before the load, so the dump shows that they come through
    // the scene's start. The record has just its ID filled in.
    GlobalVariables::levelInfo = record;
    GlobalVariables::score = 3200;
    GlobalVariables::enablePlushies = true;
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    engine().RunFrames(2, 1.0f / 60.0f);
    const nlohmann::ordered_json dump = engine::StateDump::Capture(engine());
    EXPECT_EQ(dump["scene"], "WUQ1-1");
    // Loading adds nothing to the frame count: the dump shows just the two frames run here.
    EXPECT_EQ(dump["frame"], 2);
    EXPECT_EQ(dump["globals"]["score"], 3200);
    EXPECT_EQ(dump["globals"]["lives"], 3);
    EXPECT_EQ(dump["globals"]["checkpoint"], -1);
    EXPECT_EQ(dump["globals"]["enablePlushies"], true);
    EXPECT_EQ(dump["globals"]["stopTimeLimit"], false);
    EXPECT_EQ(dump["level"]["currentRank"], "D");
    EXPECT_EQ(dump["level"]["totalCoins"], 109);
    EXPECT_TRUE(dump["level"]["currentTime"].is_number());
    ASSERT_EQ(dump["players"].size(), 1u);
    const auto& player = dump["players"][0];
    EXPECT_NEAR(player["position"][0].get<double>(), 3.5, 1e-3);
    EXPECT_NEAR(player["position"][1].get<double>(), 2.5, 0.05);
    EXPECT_EQ(player["velocity"].size(), 2u);
    EXPECT_EQ(player["powerupState"], "small");
}

TEST_F(FirstLevelTest, StateDumpLevelIsNullWithoutALevelManager) {
    // No scene is loaded in this test. The missing level is written as null, while the players
    // stay an empty array, so a reader can loop over them in either case.
    engine().RunFrames(1, 1.0f / 60.0f);
    const nlohmann::ordered_json dump = engine::StateDump::Capture(engine());
    EXPECT_TRUE(dump["level"].is_null());
    EXPECT_EQ(dump["players"], nlohmann::ordered_json::array());
}

TEST_F(FirstLevelTest, TheCameraFollowsThePlayerOnTheLockedLineAndSnapsInTheGoalArea) {
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    engine().RunFrames(2, 1.0f / 60.0f);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->GetPlayerObjects().size(), 1u);  // the player form registered itself
    engine::GameObject* player = gm->GetPlayerObjects()[0];
    engine::GameObject* camera = engine().FindWithTag("MainCamera");
    auto* follow = camera->GetComponent<CameraFollow>();
    // Half the view's width is the smallest x that keeps the left edge of the view at 0. Likewise
    // a view 15 high centred on y 7.5 has its bottom edge at 0.
    const float w = follow->camWidth();
    EXPECT_NEAR(follow->camHeight(), 15.0f, 1e-4f);
    // The start: the player is left of the range, so the camera rests at its left end.
    EXPECT_NEAR(camera->transform().position().x, w / 2.0f, 0.05f);
    EXPECT_NEAR(camera->transform().position().y, 7.5f, 1e-4f);

    // Far along the level: the camera eases after the player, on the horizontal lock line.
    player->transform().SetPosition({60.0f, 2.5f, 0.0f});
    // Position and velocity are copied before the frame runs, so the expected value starts from
    // the same state as the camera's own step and working it out leaves the camera's velocity
    // alone.
    float x = camera->transform().position().x;
    float v = follow->smoothDampVelocity.x;
    engine().RunFrames(1, 1.0f / 60.0f);
    // Read after the frame, because the player may have moved during it.
    const float px = player->transform().position().x;
    const float expected = CameraFollow::SmoothDamp(x, px, v, follow->smoothDampTime, 1.0f / 60.0f);
    EXPECT_NEAR(camera->transform().position().x, expected, 0.05f);
    // Two seconds of easing bring the camera within half a unit of the player.
    engine().RunFrames(120, 1.0f / 60.0f);
    EXPECT_NEAR(camera->transform().position().x, player->transform().position().x, 0.5f);
    EXPECT_NEAR(camera->transform().position().y, 7.5f, 1e-4f);

    // The goal area is narrower than the view and snaps: the camera stands on its middle at once.
    player->transform().SetPosition({160.0f, 2.5f, 0.0f});
    engine().RunFrames(1, 1.0f / 60.0f);
    // The player stands at 160, so a camera that merely followed would head there; 156 after a
    // single frame shows the snap to the middle of the area.
    EXPECT_NEAR(camera->transform().position().x, 156.0f, 1e-3f);
    EXPECT_EQ(follow->currentZone->priority, 1);
}

// The walkers, the lava pit and the brick shelf, on the level's real ground.
TEST_F(FirstLevelTest, WalkersSleepOffScreenThenPatrolTheShelfMeetAndSinkInTheLava) {
    engine::LogCapture log;
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    engine().RunFrames(30, 1.0f / 60.0f);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    // Gives null both for a missing name and for an object without the component, so the asserts
    // below report either case.
    auto walker = [&](const std::string& name) -> EnemyAI* {
        engine::GameObject* go = engine().Find(name);
        return go ? go->GetComponent<EnemyAI>() : nullptr;
    };
    EnemyAI* first = walker("Grubbin0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->appeared);  // on the first screen
    const char* sleepers[] = {"Grubbin1", "Grubbin2", "Grubbin3", "Grubbin4", "Grubbin5", "Grubbin6"};
    std::map<std::string, EnemyAI*> walkers;
    for (const char* name : sleepers) {
        EnemyAI* w = walker(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->appeared) << name;
        EXPECT_FALSE(w->enabled()) << name;
        walkers[name] = w;
    }
    // The ones that walk toward the player are taken out, so the player lives through the run.
    engine().Destroy(first->gameObject());
    engine::GameObject* hopper = engine().Find("HopperGrubbin");
    ASSERT_NE(hopper, nullptr);
    engine().Destroy(*hopper);
    // The idle player keeps the camera near the start, so these walkers would not come into view
    // by themselves.
    for (auto& [name, w] : walkers) w->OnBecameVisible();

    // Taken while the walker is alive; later it tells whether the walker has been removed.
    engine::Handle<engine::GameObject> sinker = walkers["Grubbin3"]->gameObject().handle();
    int meetingTurns = 0;
    bool sank = false;
    for (int frame = 0; frame < 600; ++frame) {
        const bool left4 = walkers["Grubbin4"]->movingLeft;
        const bool left5 = walkers["Grubbin5"]->movingLeft;
        engine().Frame(1.0f / 60.0f);
        // Counts changes of direction of the two walkers, one for each walker and frame. A single
        // meeting that turns both already gives 2.
        meetingTurns +=
            (walkers["Grubbin4"]->movingLeft != left4) + (walkers["Grubbin5"]->movingLeft != left5);
        // The handle guards the pointer behind it: once the walker is removed, the pointer in the
        // map must not be used.
        if (sinker && walkers["Grubbin3"]->objectState == ObjectPhysics::ObjectState::onLava) sank = true;
        for (const char* shelf : {"Grubbin2", "Grubbin6"}) {
            if (frame < 10) continue;  // landing takes a step
            EXPECT_EQ(walkers[shelf]->objectState, ObjectPhysics::ObjectState::grounded)
                << shelf << " at " << frame;
        }
    }
    EXPECT_TRUE(sank);
    EXPECT_FALSE(sinker);  // sunk below the lava's middle and removed
    EXPECT_GE(meetingTurns, 2);
    const float shelfY = walkers["Grubbin2"]->transform().position().y;
    // Being grounded does not prove that the walker kept to the shelf, since one that fell off
    // could land lower down and be grounded there. The height settles it.
    EXPECT_NEAR(shelfY, 5.5f, 1e-3f);
    // The log is read again after the 600 frames, so errors raised while walking, turning or
    // sinking fail the test too.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}
