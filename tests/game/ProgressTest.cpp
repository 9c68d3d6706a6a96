/*
 * Checks how a level's progress reaches the preference store and comes back from it. Most tests
 * build a small level, set the run's state in GlobalVariables, call a save method of GameManager
 * directly and compare the stored keys. For the way back, the keys are put in the store before the
 * manager is created and runs its frames. Keys ending in "_test" belong to the level with that ID,
 * while the "Saved" keys describe a single run and name its level in SavedLevel.
 */
#include <chrono>

#include "CoreTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ManualClock.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace game;
using coretest::Rig;
using Keys = std::set<std::string>;

namespace {

// Index i in coins is the same object as entry i of gm->greenCoins. The pointers are plain ones,
// so an entry must not be used after its coin is destroyed.
struct Level {
    GameManager* gm = nullptr;
    std::vector<engine::GameObject*> coins;
};

// A manager with three green coins; its first frame has run.
Level LevelWithGreenCoins(Rig& rig) {
    Level level;
    level.gm = &rig.Manager();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& coin = rig.engine().CreateGameObject("GreenCoin" + std::to_string(i));
        coin.AddComponent<engine::SpriteRenderer>();
        // The list is filled before the frame below, so the manager's first frame already sees all
        // three coins.
        level.gm->greenCoins.push_back(coin.handle());
        level.coins.push_back(&coin);
    }
    rig.Frames(1);
    return level;
}

// A stopwatch that reads a fixed time.
void FreezeSpeedrunClockAt(std::chrono::nanoseconds now) {
    // Static because the speedrun timer is static too and goes on being read after this function
    // returns.
    static engine::ManualClock frozen;
    frozen.AdvanceTo(now);
    GlobalVariables::speedrunTimer.SetClock(frozen);
}

}  // namespace

TEST(ProgressTest, WithoutACheckpointNothingIsSaved) {
    Rig rig;
    Level level = LevelWithGreenCoins(rig);
    // No checkpoint has been set in this test, so the save must write no key at all, not even the
    // level's name.
    level.gm->SaveProgress();
    EXPECT_EQ(rig.StoredKeys(), Keys{});
}

TEST(ProgressTest, ASaveWritesTheRunAndOneKeyPerGreenCoin) {
    Rig rig;
    Level level = LevelWithGreenCoins(rig);
    GlobalVariables::checkpoint = 2;
    GlobalVariables::lives = 4;
    GlobalVariables::coinCount = 17;
    level.gm->CollectGreenCoin(level.coins[1]);
    level.gm->SaveProgress();
    EXPECT_EQ(rig.StoredKeys(),
              (Keys{"SavedLives", "SavedCoins", "SavedCheckpoint", "SavedSpeedrunTime", "SavedLevel",
                    "SavedGreenCoin0", "SavedGreenCoin1", "SavedGreenCoin2"}));
    EXPECT_EQ(rig.prefs().GetString("SavedLevel"), "test");
    EXPECT_EQ(rig.prefs().GetInt("SavedLives"), 4);
    EXPECT_EQ(rig.prefs().GetInt("SavedCoins"), 17);
    EXPECT_EQ(rig.prefs().GetInt("SavedCheckpoint"), 2);
    // The fallback of -1 tells a stored 0, a coin not collected, from a key that was never
    // written.
    EXPECT_EQ(rig.prefs().GetInt("SavedGreenCoin0", -1), 0);
    EXPECT_EQ(rig.prefs().GetInt("SavedGreenCoin1", -1), 1);
    EXPECT_EQ(rig.prefs().GetInt("SavedGreenCoin2", -1), 0);
}

TEST(ProgressTest, ACollectedCoinThatRemovedItselfIsStillSaved) {
    Rig rig;
    Level level = LevelWithGreenCoins(rig);
    // Zero is a reached checkpoint, not the lack of one, so the save below goes through.
    GlobalVariables::checkpoint = 0;
    level.gm->CollectGreenCoin(level.coins[2]);
    // A collected coin goes; its number must not go with it.
    rig.engine().Destroy(*level.coins[2]);
    // Lets the removal take effect; level.coins[2] is not to be used from here on.
    rig.Frames(1);
    level.gm->SaveProgress();
    level.gm->SaveCollectedCoins();
    // The coin's number has to reach both records: the saved run, and the coins kept for the
    // level.
    EXPECT_EQ(rig.prefs().GetInt("SavedGreenCoin2"), 1);
    EXPECT_EQ(rig.prefs().GetInt("CollectedCoin2_test"), 1);
}

TEST(ProgressTest, RemovingTheSavedRunKeepsOnlyTheSpeedrunTime) {
    Rig rig;
    Level level = LevelWithGreenCoins(rig);
    GlobalVariables::checkpoint = 1;
    level.gm->SaveProgress();
    level.gm->RemoveProgress();
    // A save with three green coins writes eight keys; seven are deleted and the time stays.
    EXPECT_EQ(rig.StoredKeys(), Keys{"SavedSpeedrunTime"});
}

TEST(ProgressTest, GreenCoinsOfFinishedRunsAreGreyedAndThoseOfTheSavedRunRemoved) {
    struct Case {
        bool collectedBefore, savedLevelMatches, inSavedRun;
    };
    // The three bits run through all eight combinations. For 6 the saved run matches and holds the
    // coin, so the coin is removed; for 5 the saved run is of another level, so the coin stays,
    // greyed by the earlier run.
    for (int bits = 0; bits < 8; ++bits) {
        const Case c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        Rig rig;
        if (c.collectedBefore) rig.prefs().SetInt("CollectedCoin1_test", 1);
        rig.prefs().SetString("SavedLevel", c.savedLevelMatches ? "test" : "OtherLevel");
        if (c.inSavedRun) rig.prefs().SetInt("SavedGreenCoin1", 1);
        GameManager& gm = rig.Manager();
        engine::GameObject& slot = rig.engine().CreateGameObject("Slot");
        engine::GameObject& coin = rig.engine().CreateGameObject("GreenCoin1");
        coin.AddComponent<engine::SpriteRenderer>();
        engine::GameObject& other = rig.engine().CreateGameObject("GreenCoin0");
        // GreenCoin1 sits at index 1, so its number and its place agree although it was created
        // first. Only its image slot is filled, as coin 0 is never collected here.
        gm.greenCoins = {other.handle(), coin.handle()};
        gm.greenCoinUIImages = {nullptr, engine::HandleOf(slot.AddComponent<engine::Image>())};
        gm.collectedSprite = coretest::TestSprite();
        engine::Handle<engine::GameObject> coinHandle = coin.handle();
        rig.Frames(2);

        // A saved coin counts only when SavedLevel names this level; otherwise the same key
        // belongs to a run elsewhere.
        const bool fromSavedRun = c.savedLevelMatches && c.inSavedRun;
        const std::string name = std::to_string(bits);
        // One entry even for 7, where both the saved run and an earlier run name the coin.
        EXPECT_EQ(gm.collectedGreenCoinNumbers(),
                  fromSavedRun || c.collectedBefore ? std::vector<int>{1} : std::vector<int>{})
            << name;
        EXPECT_EQ(gm.collectedGreenCoins.size(), fromSavedRun || c.collectedBefore ? 1u : 0u) << name;
        // A coin known only from an earlier run is left out, so it does not count as collected in
        // this one.
        EXPECT_EQ(gm.collectedGreenCoinNumbersInRun(),
                  fromSavedRun ? std::vector<int>{1} : std::vector<int>{})
            << name;
        EXPECT_EQ(static_cast<bool>(coinHandle), !fromSavedRun) << name << ": removed";
        // The coin reference may only be used while the handle is alive; in the removed cases it
        // dangles.
        if (coinHandle) {
            EXPECT_FLOAT_EQ(coin.GetComponent<engine::SpriteRenderer>()->color.a,
                            c.collectedBefore ? 0.5f : 1.0f)
                << name;
        }
        EXPECT_EQ(slot.GetComponent<engine::Image>()->sprite != nullptr, fromSavedRun || c.collectedBefore)
            << name;
    }
}

TEST(ProgressTest, ThePerfectFlagNeedsEveryGreenCoinAndNoModifier) {
    enum class Modifier { None, InfiniteLives, Checkpoints, NoTimeLimit };
    for (const bool allCoins : {true, false}) {
        for (const Modifier modifier :
             {Modifier::None, Modifier::InfiniteLives, Modifier::Checkpoints, Modifier::NoTimeLimit}) {
            Rig rig;
            Level level = LevelWithGreenCoins(rig);
            GlobalVariables::infiniteLivesMode = modifier == Modifier::InfiniteLives;
            GlobalVariables::enableCheckpoints = modifier == Modifier::Checkpoints;
            GlobalVariables::stopTimeLimit = modifier == Modifier::NoTimeLimit;
            // Two of three coins is the nearest miss, so the flag must need the full set and not
            // just some coins.
            for (size_t i = 0; i < (allCoins ? 3u : 2u); ++i) level.gm->CollectGreenCoin(level.coins[i]);
            // Capturing starts after the coins are collected, so only the lines of the completion
            // check are looked at.
            engine::LogCapture log;
            level.gm->CheckGameCompletion();
            const bool perfect = allCoins && modifier == Modifier::None;
            const std::string name =
                std::to_string(allCoins) + "/" + std::to_string(static_cast<int>(modifier));
            EXPECT_EQ(rig.StoredKeys().count("LevelPerfect_test"), perfect ? 1u : 0u) << name;
            // The messages are independent: all coins with infinite lives logs the first but not
            // the other two, and two coins without a modifier logs only the second.
            EXPECT_EQ(log.Contains("All green coins collected"), allCoins) << name;
            EXPECT_EQ(log.Contains("without advantages"), modifier == Modifier::None) << name;
            EXPECT_EQ(log.Contains("Level completed perfect"), perfect) << name;
        }
    }
}

TEST(ProgressTest, OnlyAHigherScoreReplacesTheHighScore) {
    struct Case {
        int stored, score, expected;
    };
    for (const Case& c : {Case{8000, 5000, 8000}, Case{8000, 9000, 9000}, Case{0, 0, 0}}) {
        Rig rig;
        rig.prefs().SetInt("HighScore", c.stored);
        GameManager& gm = rig.Manager();
        rig.Frames(1);
        // The stored value is loaded by the manager's first frame, before any score is compared
        // with it.
        EXPECT_EQ(gm.highScore, c.stored);
        GlobalVariables::score = c.score;
        gm.UpdateHighScore();
        EXPECT_EQ(rig.prefs().GetInt("HighScore", -1), c.expected);
        EXPECT_EQ(gm.highScore, c.expected);
    }
}

TEST(ProgressTest, TheFinishedRunsCoinsAndTheBestRankAreStoredPerLevel) {
    Rig rig;
    Level level = LevelWithGreenCoins(rig);
    level.gm->CollectGreenCoin(level.coins[0]);
    level.gm->CollectGreenCoin(level.coins[2]);
    level.gm->SaveCollectedCoins();
    level.gm->SaveHighestRank(PlayerRank::A);
    // Coin 1 gets no key here, whereas a saved run writes a 0 for a coin not collected.
    EXPECT_EQ(rig.StoredKeys(),
              (Keys{"CollectedCoin0_test", "CollectedCoin2_test", "HighestPlayerRank_test"}));
    // The rank is stored as a number, so renumbering PlayerRank would change the meaning of stores
    // already written.
    EXPECT_EQ(rig.prefs().GetInt("HighestPlayerRank_test"), 4);
    EXPECT_EQ(level.gm->LoadHighestRank(), PlayerRank::A);
}

// The saved run written at a checkpoint, read back as the level select does, and restored by the next load
// of the level.
TEST(ProgressTest, TheSavedRunComesBackWhenTheLevelIsResumed) {
    Rig rig;
    GlobalVariables::enableCheckpoints = true;
    // With the clock held at zero, the elapsed time consists of the offset alone and can be
    // compared exactly.
    FreezeSpeedrunClockAt(std::chrono::milliseconds(0));
    ASSERT_TRUE(rig.engine().LoadSceneNow("scenes/CoreLevel.json"));
    rig.Frames(1);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->checkpoints.size(), 2u);
    GlobalVariables::lives = 2;
    GlobalVariables::coinCount = 37;
    // An odd number of milliseconds shows whether the time survives being stored as text and
    // parsed again.
    GlobalVariables::timerOffset = std::chrono::milliseconds(83457);
    gm->CollectGreenCoin(gm->greenCoins[1].get());
    GlobalVariables::checkpoint = 1;
    gm->SaveProgress();

    // A later session: a new run of this level, resumed from the store.
    GlobalVariables::RestoreDefaults();
    // Restoring the defaults also covers the mode flags, so checkpoints are switched on again for
    // the second session.
    GlobalVariables::enableCheckpoints = true;
    FreezeSpeedrunClockAt(std::chrono::milliseconds(0));
    auto record = std::make_shared<LevelInfo>();
    record->levelID = "test";
    record->levelScene = "CoreLevel";
    record->lives = 3;
    GlobalVariables::levelInfo = record;
    // Runs before the saved values are assigned, so that the reset cannot overwrite them.
    GlobalVariables::ResetForLevel();
    engine::PreferenceStore& prefs = rig.prefs();
    ASSERT_EQ(prefs.GetString("SavedLevel", "none"), "test");
    GlobalVariables::lives = prefs.GetInt("SavedLives", 3);
    GlobalVariables::coinCount = prefs.GetInt("SavedCoins", 0);
    GlobalVariables::checkpoint = prefs.GetInt("SavedCheckpoint", -1);
    GlobalVariables::SetTimerOffsetFromString(prefs.GetString("SavedSpeedrunTime"));

    ASSERT_TRUE(rig.engine().LoadSceneNow("scenes/CoreLevel.json"));
    rig.Frames(2);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(GlobalVariables::lives, 2);
    EXPECT_EQ(GlobalVariables::coinCount, 37);
    EXPECT_EQ(GlobalVariables::elapsedTime(), std::chrono::milliseconds(83457));
    EXPECT_FALSE(gm->greenCoins[1]) << "collected in the saved run: removed";
    EXPECT_TRUE(gm->greenCoins[0]);
    EXPECT_EQ(gm->collectedGreenCoinNumbersInRun(), std::vector<int>{1});
    engine::GameObject* player = rig.engine().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // Resuming places the player as well: with checkpoint 1 restored it stands at x = 21.
    EXPECT_EQ(player->transform().position(), (engine::Vector3{21.0f, 0.5f, 0.0f}));

    // Saved again after the coin object is gone, the run keeps its coin.
    gm->SaveProgress();
    // With the coin object gone, its 1 can only come from the numbers the manager keeps for the
    // run.
    EXPECT_EQ(prefs.GetInt("SavedGreenCoin1"), 1);
    EXPECT_EQ(prefs.GetInt("SavedGreenCoin0"), 0);
}
