/*
 * Runs the end of a level on a hand-built manager and checks the closing sequence, the win screen
 * and what is written to the preferences. MakeLevel wires the displays, the music, a player and a
 * caller object, then runs the first frame. The closing sequence is a coroutine on the caller,
 * started through Start, and its order is read back from the log. The other tests mostly call
 * FinishLevel directly and look at the texts, the marks and the stored keys. Preferences that the
 * manager reads at its start have to be set before MakeLevel.
 */
#include <string>
#include <vector>

#include "CoreTestSupport.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RawImage.hpp"
#include "game/core/ProgressKeys.hpp"
#include "game/level/LockChildRotation.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;
using coretest::Rig;

namespace {

// A level manager with a win screen, one registered player, its music and a caller that hosts the
// closing sequence (as the flag, the axe or the boss does); the first frame has run.
struct Level {
    GameManager* gm = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* winScreen = nullptr;
    engine::GameObject* caller = nullptr;
    engine::AudioSource* music = nullptr;
    engine::TimelinePlayer* timeline = nullptr;
    // The coroutine runs on this component, so its life is tied to the caller and not to the
    // manager.
    engine::Component* host = nullptr;
};

engine::Text* Label(Rig& rig, const std::string& name) {
    return rig.engine().CreateGameObject(name).AddComponent<engine::Text>();
}

// The starting state is chosen by the caller so that a later check sees a change and not just the
// default.
engine::GameObject& Shown(Rig& rig, const std::string& name, bool active) {
    engine::GameObject& go = rig.engine().CreateGameObject(name);
    go.SetActive(active);
    return go;
}

Level MakeLevel(Rig& rig) {
    Level level;
    GameManager& gm = rig.Manager();
    level.gm = &gm;
    // Starts hidden, so finding it active later proves that the level was finished.
    level.winScreen = &Shown(rig, "WinScreen", false);
    gm.winScreen = level.winScreen->handle();
    gm.timerFinishText = engine::HandleOf(Label(rig, "TimeLeft"));
    gm.collectedCoinsText = engine::HandleOf(Label(rig, "Coins"));
    gm.totalCoinsText = engine::HandleOf(Label(rig, "TotalCoins"));
    gm.scoreWinScreenText = engine::HandleOf(Label(rig, "Score"));
    gm.speedrunTimeFinishText = engine::HandleOf(Label(rig, "Speedrun"));
    gm.speedrunTimeFinishBox = Shown(rig, "SpeedrunBox", true).handle();
    // The two marks start in opposite states: the rank mark is on and has to be hidden when there
    // is no new best, the high score mark is off and has to be shown when there is one.
    gm.NewBestRankText = Shown(rig, "NewBestRank", true).handle();
    gm.NewHighScoreText = Shown(rig, "NewHighScore", false).handle();
    gm.currentRankImage =
        engine::HandleOf(rig.engine().CreateGameObject("Rank").AddComponent<engine::RawImage>());
    gm.highestRankImage =
        engine::HandleOf(rig.engine().CreateGameObject("Best").AddComponent<engine::RawImage>());
    gm.ObtainedRank =
        engine::HandleOf(rig.engine().CreateGameObject("Obtained").AddComponent<engine::RawImage>());
    gm.questionsprite = coretest::TestSprite();
    // Each sprite is made by its own call, and the rank tests compare the textures shown on the
    // win screen.
    for (int i = 0; i < 5; ++i) gm.rankTypes.push_back(coretest::TestSprite());
    engine::GameObject& restart = rig.engine().CreateGameObject("Restart");
    gm.restartButtonWinScreen = engine::HandleOf(restart.AddComponent<engine::Button>());

    engine::GameObject& music = rig.engine().CreateGameObject("Music");
    // The tag matters as well as the handle, since a later test looks the music up by tag to see
    // it removed.
    music.SetTag("GameMusic");
    level.music = music.AddComponent<engine::AudioSource>();
    gm.music = music.handle();

    level.player = &rig.engine().CreateGameObject("Pimbo");
    level.player->SetTag("Player");
    auto* movement = level.player->AddComponent<PimboMovement>();
    // The player is only here to be registered, hidden or destroyed. With its movement off, it
    // does not act during the frames the tests run.
    movement->SetEnabled(false);
    gm.SetPlayer(movement, 0);

    level.caller = &rig.engine().CreateGameObject("Caller");
    level.timeline = level.caller->AddComponent<engine::TimelinePlayer>();
    auto asset = std::make_shared<engine::TimelineAsset>();
    // Longer than any length the tests pass, so the sequence ends by its length argument and not
    // because the timeline ran out.
    asset->duration = 30.0f;
    level.timeline->playableAsset = asset;
    // Any component could host the coroutine; what this one does to child rotations plays no part
    // here.
    level.host = level.caller->AddComponent<LockChildRotation>();
    rig.Frames(1);
    return level;
}

// Starts the sequence the way a caller in the game does. StartCoroutine runs it up to its first
// wait at once, so some effects can be checked before any frame has passed.
void Start(const Level& level, float delay, float length, bool destroyPlayers, bool stopMusic) {
    level.host->StartCoroutine(level.gm->TriggerEndLevelCutscene(engine::HandleOf(level.timeline), delay,
                                                                 length, destroyPlayers, stopMusic, true));
}

// Picks the sequence's own messages out of the log, in order, and drops everything else. They are
// matched by their beginning, as some end in a number such as "Waited 2 seconds". No entry is the
// beginning of another, so a line is never added twice.
std::vector<std::string> RoutineLines(const engine::LogCapture& log) {
    static const char* const known[] = {"TriggerEndLevelCutscene",
                                        "DestroyPlayersImmediately complete",
                                        "Waited ",
                                        "Cutscene start",
                                        "UI hidden",
                                        "Cutscene played for",
                                        "Cutscene end"};
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        // Searching backwards from position 0 can only match at the very start of the line, which
        // makes this a test for a prefix.
        for (const char* k : known)
            if (line.text.rfind(k, 0) == 0) lines.push_back(line.text);
    }
    return lines;
}

}  // namespace

// One row per caller: the flag (no delay), the axe (a delay before the cutscene) and the boss (players and
// music gone at once).
TEST(EndOfLevelTest, TheClosingSequenceOfEachCaller) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    struct Case {
        const char* caller;
        float delay, length;
        bool destroyPlayers, stopMusic;
        std::vector<std::string> lines;
    };
    // The expected lines differ in two places: only a delay above zero logs a "Waited" line, and
    // the length is printed without trailing zeros, as 1 or 1.5.
    const Case cases[] = {
        {"flag",
         0.0f,
         1.0f,
         false,
         false,
         {"TriggerEndLevelCutscene", "DestroyPlayersImmediately complete", "Cutscene start", "UI hidden",
          "Cutscene played for 1 seconds.", "Cutscene end"}},
        {"axe",
         2.0f,
         1.0f,
         false,
         false,
         {"TriggerEndLevelCutscene", "DestroyPlayersImmediately complete",
          "Waited 2 seconds before starting the cutscene.", "Cutscene start", "UI hidden",
          "Cutscene played for 1 seconds.", "Cutscene end"}},
        {"boss",
         0.0f,
         1.5f,
         true,
         true,
         {"TriggerEndLevelCutscene", "DestroyPlayersImmediately complete", "Cutscene start", "UI hidden",
          "Cutscene played for 1.5 seconds.", "Cutscene end"}},
    };
    for (const Case& c : cases) {
        Rig rig;
        Level level = MakeLevel(rig);
        // Opened after the level is built, so it holds only what the sequence and the frames after
        // it log.
        engine::LogCapture log;
        Start(level, c.delay, c.length, c.destroyPlayers, c.stopMusic);
        // Checked before any frame runs: the clock has to stop with the call itself, even if a
        // delay follows.
        EXPECT_TRUE(level.gm->stopTimer) << c.caller;
        // The boss silences the music at once; the others when the cutscene starts (at once without a delay).
        EXPECT_EQ(level.music->mute, c.stopMusic || c.delay == 0.0f) << c.caller;
        rig.Frames(1);
        if (c.destroyPlayers) {
            EXPECT_TRUE(level.gm->GetPlayerObjects().empty()) << c.caller;
        } else if (c.delay > 0.0f) {
            EXPECT_TRUE(level.player->activeSelf())
                << c.caller << ": the players stay until the delay is over";
            EXPECT_TRUE(level.gm->levelUI->activeSelf()) << c.caller;
            // One frame more than the delay: 2 s at 60 frames a second gives 121 frames, which
            // takes the axe's row into its cutscene.
            rig.Frames(static_cast<int>(c.delay * 60.0f) + 1);
        }
        // The boss's row is left out because its player has been destroyed and the plain pointer
        // may no longer be used.
        if (!c.destroyPlayers) {
            EXPECT_FALSE(level.player->activeSelf()) << c.caller;
        }
        EXPECT_TRUE(level.music->mute) << c.caller;
        EXPECT_FALSE(level.gm->levelUI->activeSelf()) << c.caller;
        EXPECT_TRUE(level.timeline->isPlaying()) << c.caller;
        EXPECT_FALSE(level.winScreen->activeSelf()) << c.caller;
        // Stops just short of the end, then steps over it: a 1 s cutscene is checked after 57 more
        // frames and again after 62, one of 1.5 s after 87 and 92. The margins allow for the
        // frames already run.
        rig.Frames(static_cast<int>(c.length * 60.0f) - 3);
        EXPECT_FALSE(level.gm->levelFinished()) << c.caller;
        rig.Frames(5);
        EXPECT_TRUE(level.gm->levelFinished()) << c.caller;
        EXPECT_TRUE(level.winScreen->activeSelf()) << c.caller;
        EXPECT_FALSE(GameManager::IsPauseable()) << c.caller;
        EXPECT_EQ(RoutineLines(log), c.lines) << c.caller;
    }
}

// The coroutine ends with the object that hosts it, so a caller removed halfway means that the
// level is never finished and nothing is stored. Callers must therefore stay alive until the
// sequence is over.
TEST(EndOfLevelTest, RemovingTheCallerBeforeTheEndLeavesTheLevelUnfinished) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    Rig rig;
    Level level = MakeLevel(rig);
    Start(level, 0.0f, 1.0f, false, false);
    // Half of the 1 s cutscene. The 60 frames after the removal go well past the point where it
    // would have ended.
    rig.Frames(30);
    rig.engine().Destroy(*level.caller);
    rig.Frames(60);
    EXPECT_FALSE(level.gm->levelFinished());
    EXPECT_FALSE(level.winScreen->activeSelf());
    EXPECT_EQ(rig.prefs().GetInt(ProgressKeys::LevelCompleted("test"), 0), 0);
}

// Stored best rank against the run's rank: only a better rank is written and marked.
TEST(EndOfLevelTest, TheNewBestRankMarkAndWhatIsStored) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    struct Case {
        int storedRank;  // 0: none stored
        int score;
        bool newBest;
        int rankAfter;  // 0: no key
    };
    // Against a stored rank of 3, a score of 9500 earns rank 4 and replaces it, while 7500 does
    // not beat it. With nothing stored, a score of 3500 earns rank 1 and is written, but a score
    // of 0 earns no rank and must not create a key.
    const Case cases[] = {{3, 9500, true, 4}, {3, 7500, false, 3}, {0, 0, false, 0}, {0, 3500, true, 1}};
    for (const Case& c : cases) {
        Rig rig;
        // Written before the level is built, because the manager reads its stored rank when it
        // starts. A 0 in the table means that no key is written at all.
        if (c.storedRank) rig.prefs().SetInt(ProgressKeys::HighestPlayerRank("test"), c.storedRank);
        Level level = MakeLevel(rig);
        GlobalVariables::score = c.score;
        rig.Frames(1);
        level.gm->FinishLevel();
        const std::string name = std::to_string(c.storedRank) + "/" + std::to_string(c.score);
        EXPECT_EQ(level.gm->NewBestRankText->activeSelf(), c.newBest) << name;
        // GetInt returns 0 both for a missing key and for a stored 0, so the list of keys is
        // needed to tell them apart.
        const std::set<std::string> keys = rig.StoredKeys();
        EXPECT_EQ(keys.count(ProgressKeys::HighestPlayerRank("test")), c.rankAfter ? 1u : 0u) << name;
        EXPECT_EQ(rig.prefs().GetInt(ProgressKeys::HighestPlayerRank("test"), 0), c.rankAfter) << name;
        EXPECT_EQ(level.gm->ObtainedRank->texture, level.gm->currentRankImage->texture) << name;
        if (c.score == 0) {
            // Without a rank the win screen shows the question sprite instead of one from
            // rankTypes.
            EXPECT_EQ(level.gm->ObtainedRank->texture, level.gm->questionsprite->texture()) << name;
        }
    }
}

TEST(EndOfLevelTest, FinishingStoresTheRunAndDeletesTheSavedOneButItsClock) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    struct Case {
        bool allGreenCoins, modifier;
        bool perfect;
    };
    // A perfect run needs every green coin and no modifier. The second row fails on the modifier
    // alone, the third on the missing coin alone.
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        Rig rig;
        engine::PreferenceStore& prefs = rig.prefs();
        // A saved run as it might be left from an earlier session. Finishing has to delete the
        // level, the lives and the checkpoint but leave the speedrun time as it was.
        prefs.SetString(ProgressKeys::SavedLevel, "test");
        prefs.SetInt(ProgressKeys::SavedLives, 2);
        prefs.SetInt(ProgressKeys::SavedCheckpoint, 0);
        prefs.SetString(ProgressKeys::SavedSpeedrunTime, "12.5");
        // Turning checkpoints on is the modifier that costs the perfect mark here.
        GlobalVariables::enableCheckpoints = c.modifier;
        engine::GameObject& coin0 = rig.engine().CreateGameObject("Green0");
        engine::GameObject& coin1 = rig.engine().CreateGameObject("Green1");
        GameManager& gm = rig.Manager();
        gm.greenCoins = {coin0.handle(), coin1.handle()};
        gm.greenCoinUIWin = {
            engine::HandleOf(rig.engine().CreateGameObject("Win0").AddComponent<engine::Image>()),
            engine::HandleOf(rig.engine().CreateGameObject("Win1").AddComponent<engine::Image>())};
        gm.collectedSprite = coretest::TestSprite();
        rig.Frames(1);
        // The first coin is collected in every row, so its key and its sprite act as the control
        // for the second one.
        gm.CollectGreenCoin(&coin0);
        if (c.allGreenCoins) gm.CollectGreenCoin(&coin1);
        gm.FinishLevel();
        const std::string name = std::to_string(c.allGreenCoins) + "/" + std::to_string(c.modifier);
        EXPECT_EQ(prefs.GetInt(ProgressKeys::LevelCompleted("test"), 0), 1) << name;
        EXPECT_EQ(prefs.GetInt(ProgressKeys::LevelPerfect("test"), 0), c.perfect ? 1 : 0) << name;
        EXPECT_EQ(prefs.GetInt(ProgressKeys::CollectedCoin(0, "test"), 0), 1) << name;
        EXPECT_EQ(prefs.GetInt(ProgressKeys::CollectedCoin(1, "test"), 0), c.allGreenCoins ? 1 : 0) << name;
        EXPECT_EQ(gm.greenCoinUIWin[0]->sprite, gm.collectedSprite) << name;
        EXPECT_EQ(gm.greenCoinUIWin[1]->sprite == gm.collectedSprite, c.allGreenCoins) << name;
        // The deletions are checked by key, since the checkpoint was saved as 0 and reading it
        // with a default of 0 could not show that it is gone.
        const std::set<std::string> keys = rig.StoredKeys();
        EXPECT_EQ(keys.count(ProgressKeys::SavedLevel), 0u) << name;
        EXPECT_EQ(keys.count(ProgressKeys::SavedLives), 0u) << name;
        EXPECT_EQ(keys.count(ProgressKeys::SavedCheckpoint), 0u) << name;
        EXPECT_EQ(prefs.GetString(ProgressKeys::SavedSpeedrunTime), "12.5") << name;
        // The option is a global and would otherwise carry over into the next row.
        GlobalVariables::RestoreDefaults();
    }
}

TEST(EndOfLevelTest, TheWinScreenShowsTheRunsTotals) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    Rig rig;
    // Stored before the manager starts, which is when it reads the score to beat.
    rig.prefs().SetInt(ProgressKeys::HighScore, 4000);
    Level level = MakeLevel(rig);
    GameManager& gm = *level.gm;
    GlobalVariables::score = 4200;
    GlobalVariables::coinCount = 7;
    gm.totalCoins = 30;
    // The fraction shows that the time is cut off and not rounded: 123.9 is displayed as 123.
    gm.currentTime = 123.9f;
    gm.FinishLevel();
    EXPECT_EQ(gm.timerFinishText->text, "123");
    // The numbers are padded with zeros to fixed widths: two digits for the coins, three for the
    // total and nine for the score.
    EXPECT_EQ(gm.collectedCoinsText->text, "07");
    EXPECT_EQ(gm.totalCoinsText->text, "030");
    EXPECT_EQ(gm.scoreWinScreenText->text, "000004200");
    EXPECT_TRUE(gm.NewHighScoreText->activeSelf()) << "compared with the high score read at the start";
    EXPECT_EQ(gm.highScore, 4200);
    // The box starts active in MakeLevel, so this shows that finishing hides it.
    EXPECT_FALSE(gm.speedrunTimeFinishBox->activeSelf()) << "speedrun option off";
    EXPECT_EQ(rig.prefs().GetString(ProgressKeys::SavedSpeedrunTime, "none"), "none")
        << "the clock is not stored";
    // Destroying an object only marks it until the frame ends, so the music can still be found
    // here and is gone after the next frame.
    EXPECT_EQ(rig.engine().FindWithTag("GameMusic"), level.music ? &level.music->gameObject() : nullptr)
        << "removed at the end of the frame";
    rig.Frames(1);
    EXPECT_EQ(rig.engine().FindWithTag("GameMusic"), nullptr);
    EXPECT_EQ(rig.engine().time().timeScale(), 1.0f);
}

TEST(EndOfLevelTest, StoredRankOutsideTheScaleIsIgnoredWithAWarning) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    Rig rig;
    rig.prefs().SetInt(ProgressKeys::HighestPlayerRank("test"), 9);
    // Opened before the level is built, so that it catches the warning whether it comes at the
    // manager's start or at the finish.
    engine::LogCapture log;
    Level level = MakeLevel(rig);
    level.gm->FinishLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a rank"));
    // The stored 9 is dropped and not clamped to the highest rank, so the manager goes on as if no
    // best rank existed.
    EXPECT_EQ(level.gm->highestRank, GameManager::PlayerRank::Default);
    EXPECT_FALSE(level.gm->NewBestRankText->activeSelf());
}

TEST(EndOfLevelTest, RestartFromTheWinScreenStartsTheRunAgainBehindTheFade) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    Rig rig;
    // The restart goes through the fade, so a loader has to exist before it is asked for.
    rig.Loader(1.0f);
    Level level = MakeLevel(rig);
    GlobalVariables::score = 5000;
    // Both values differ from what a new run begins with, so the checks below can tell a reset
    // from values that were left alone.
    GlobalVariables::lives = 1;
    level.gm->FinishLevel();
    level.gm->RestartLevelFromBeginningWithFadeOut();
    EXPECT_EQ(GlobalVariables::score, 0);
    EXPECT_EQ(GlobalVariables::lives, 3) << "the level's own lives";
    EXPECT_EQ(rig.engine().time().timeScale(), 1.0f);
    // The scene change has only begun at this point. The score and the lives are already reset
    // while the fade is still running.
    EXPECT_TRUE(FadeInOutScene::Instance()->IsLeavingScene()) << "the same level again, behind the fade";
}
