/*
 * Drives a GameManager through its start-up and its frames, and checks the timer, the lives check,
 * the stored rank, the coin count and the player list. The fixture supplies a new engine and
 * default static state for each test. Most tests build a manager with AddManager, set what
 * start-up or the next update should see, then run frames and read the manager or GlobalVariables.
 * Both are shared static state, so a second manager in one test counts as a duplicate unless the
 * first has been cleared away.
 */
#include "GameTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/core/SceneLoader.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;
using gametest::GameTest;

namespace {

class GameManagerTest : public GameTest {
  protected:
    // The time limit is assigned after AddComponent, so it takes effect because the manager copies
    // it to currentTime no earlier than its first frame. Registration as the instance happens
    // inside AddComponent already.
    GameManager& AddManager(float startingTime = 300.0f) {
        engine::GameObject& go = engine().CreateGameObject("GameManager");
        auto* gm = go.AddComponent<GameManager>();
        gm->startingTime = startingTime;
        return *gm;
    }
};

}  // namespace

TEST_F(GameManagerTest, CoinCountOfALevel) {
    ASSERT_TRUE(engine().LoadSceneNow("coin_count.json"));
    Frames(1);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->totalCoins, 15);
}

TEST_F(GameManagerTest, ASecondManagerRemovesItself) {
    engine::LogCapture log;
    GameManager& first = AddManager();
    GameManager& second = AddManager();
    // A handle is needed here because the object is gone after the next frame, when a reference to
    // it would dangle.
    engine::Handle<engine::GameObject> secondObject = second.gameObject().handle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Destroying duplicate GameManager instance"));
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(GameManager::Instance(), &first);
}

TEST_F(GameManagerTest, ALevelOpenedWithoutARecordRunsWithTheTestRecord) {
    engine::LogCapture log;
    AddManager();
    Frames(1);
    ASSERT_TRUE(GlobalVariables::levelInfo);
    EXPECT_EQ(GlobalVariables::levelInfo->levelID, "test");
    EXPECT_EQ(GlobalVariables::levelInfo->lives, 3);
    EXPECT_EQ(GlobalVariables::levelInfo->videoLink, "Unknown");
    EXPECT_EQ(GameManager::Instance()->levelID, "test");
    EXPECT_TRUE(log.Contains("Current level ID: test"));
}

TEST_F(GameManagerTest, StoredBestRankIsReadAndOneOutsideTheRanksIsIgnored) {
    struct Case {
        int stored;
        PlayerRank expected;
        bool warned;
    };
    // The ranks run from 0 to 5, so 6 and -1 are the nearest values outside either end.
    const Case cases[] = {{0, PlayerRank::Default, false},
                          {1, PlayerRank::D, false},
                          {5, PlayerRank::S, false},
                          {6, PlayerRank::Default, true},
                          {-1, PlayerRank::Default, true}};
    for (const Case& c : cases) {
        engine().prefs().SetInt("HighestPlayerRank_test", c.stored);
        engine::LogCapture log;
        // Each pass needs a new first manager; without this reset and the destruction below, the
        // next one would be refused as a duplicate.
        GameManager::ResetStatics();
        GameManager& gm = AddManager();
        Frames(1);
        EXPECT_EQ(gm.highestRank, c.expected) << c.stored;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "is not a rank"), c.warned) << c.stored;
        engine().Destroy(gm.gameObject());
        Frames(1);
    }
}

TEST_F(GameManagerTest, TimerCountsDownWarnsOnceAndRunsOut) {
    GameManager& gm = AddManager(300.0f);
    Frames(1);
    EXPECT_NEAR(gm.currentTime, 300.0f - 1.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(gm.timesRunning);
    // One frame takes 100.01 to about 99.99, so the mark at 100 is crossed in exactly this frame.
    gm.currentTime = 100.01f;
    Frames(1);
    EXPECT_FALSE(gm.timesRunning);
    gm.currentTime = 0.2f;
    engine().RunFrames(1, 0.1f);
    EXPECT_FALSE(gm.isTimeUp);
    // 0.1 -> -0.3 in one frame.
    engine().time().SetTimeScale(2.0f);
    // At time scale 2 this 0.2 s frame costs 0.4 s of game time, so the timer overshoots zero and
    // must be clamped.
    engine().RunFrames(1, 0.2f);
    EXPECT_TRUE(gm.isTimeUp);
    EXPECT_EQ(gm.currentTime, 0.0f);
    Frames(10);
    EXPECT_EQ(gm.currentTime, 0.0f);
}

TEST_F(GameManagerTest, NoTimeLimitHoldsTheTimer) {
    GlobalVariables::stopTimeLimit = true;
    GameManager& gm = AddManager(5.0f);
    // 600 frames are 10 s, twice the limit of 5 s.
    Frames(600);
    EXPECT_EQ(gm.currentTime, 5.0f);
    EXPECT_FALSE(gm.isTimeUp);
    EXPECT_TRUE(gm.timesRunning);
}

TEST_F(GameManagerTest, OddLivesCheckRaisesLivesAtMaxLivesToNinetyNine) {
    GameManager& gm = AddManager();
    gm.maxLives = 5;
    GlobalVariables::lives = 5;
    Frames(1);
    EXPECT_EQ(GlobalVariables::lives, 99);
}

TEST_F(GameManagerTest, PlushiesHideWhileTheModeIsOff) {
    AddManager();
    engine::GameObject& plushie = engine().CreateGameObject("Plushie");
    plushie.SetTag("Plushie");
    Frames(1);
    EXPECT_FALSE(plushie.activeSelf());
    GlobalVariables::enablePlushies = true;
    Frames(1);
    EXPECT_FALSE(plushie.activeSelf());  // a search by tag does not find it again in this load
}

TEST_F(GameManagerTest, PlayerListOfTheManager) {
    GameManager& gm = AddManager();
    engine::GameObject& holder = engine().CreateGameObject("Player");
    holder.SetActive(false);  // registered by hand, not by its own first frame
    auto* p = holder.AddComponent<PimboMovement>();
    // Registering under number 2 first grows the list to three entries and leaves 0 and 1 empty;
    // GetPlayerObjects skips the empty ones.
    gm.SetPlayer(p, 2);
    const auto all = gm.GetPlayers();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FALSE(all[0]);
    EXPECT_FALSE(all[1]);
    EXPECT_EQ(all[2].get(), p);
    EXPECT_EQ(gm.GetPlayer(2), p);
    EXPECT_EQ(gm.GetPlayer(3), nullptr);
    EXPECT_EQ(gm.GetPlayerObjects(), (std::vector<engine::GameObject*>{&holder}));
    engine::LogCapture log;
    gm.SetPlayer(p, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot register under number -1"));
    EXPECT_EQ(gm.GetPlayers().size(), 3u);
}
