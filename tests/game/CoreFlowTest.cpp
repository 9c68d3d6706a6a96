/*
 * Plays a player's death through real scene changes, from the level to the lives or game-over
 * screen and on to the scene after it. Frames are a sixtieth of a second, so the frame counts
 * stand for the delays of those screens. The run's state sits in GlobalVariables and the
 * preference store, which outlast a scene, whereas the level manager is asked for again after a
 * reload.
 */
#include "CoreTestSupport.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Log.hpp"

using namespace game;
using coretest::Rig;

// A death with lives left: the lives screen, then the level again, its track playing on from where it was.
TEST(CoreFlowTest, ADeathGoesThroughTheLivesScreenBackToTheLevelWithTheMusicPlayingOn) {
    Rig game(PIMBO_CONTENT_DIR, coretest::SetUp::Game);
    ASSERT_TRUE(game.engine().LoadSceneNow("WUQ1-1"));
    game.Frames(30);
    engine::GameObject* music = game.engine().FindWithTag("GameMusic");
    ASSERT_NE(music, nullptr);
    // A handle can be tested for whether its object still exists, which a plain pointer cannot.
    // The source pointer below is used after a scene change only once the handle has been checked.
    const engine::Handle<engine::GameObject> track = music->handle();
    auto* source = music->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source->isPlaying());
    const float beforeDeath = source->time();
    // The track must be clearly past its start, or the last comparison could not tell playing on
    // from starting over.
    ASSERT_GT(beforeDeath, 0.3f);

    GameManager::Instance()->DecrementLives();
    EXPECT_EQ(GlobalVariables::lives, 2);
    game.Frames(1);
    ASSERT_EQ(game.engine().scenes().activeSceneName(), "Lives");
    ASSERT_TRUE(track) << "the level music outlives the level";
    game.Frames(10);
    EXPECT_TRUE(source->isPaused()) << "resting on the lives screen";
    // The label shows the count before the death, 3, although the stored count is already 2.
    EXPECT_EQ(game.engine().Find("OldLives")->GetComponent<engine::Text>()->text, "3");

    // 230 frames, just under four seconds, let the lives screen run out and the level load again.
    game.Frames(230);
    ASSERT_EQ(game.engine().scenes().activeSceneName(), "WUQ1-1");
    game.Frames(2);
    ASSERT_TRUE(track) << "the older track is kept";
    // The reloaded level must not add a second track beside the one that was kept.
    EXPECT_EQ(game.engine().FindGameObjectsWithTag("GameMusic").size(), 1u);
    EXPECT_FALSE(source->isPaused());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), beforeDeath) << "plays on, not from the start";
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->music.get(), track.get());
    EXPECT_EQ(gm->currentlyPlayingMusic.get(), track.get());
    EXPECT_EQ(gm->livesText->text, GameManager::LivesText(2));
}

// The last life: the game-over screen, and after its delay a fade to the level select.
TEST(CoreFlowTest, TheLastDeathShowsTheGameOverScreenThenFadesToTheLevelSelect) {
    Rig rig;
    // The loader is made before the level loads and its reference is used afterwards, so it has to
    // survive the scene change.
    FadeInOutScene& loader = rig.Loader(0.5f);
    ASSERT_TRUE(rig.engine().LoadSceneNow("scenes/CoreLevel.json"));
    rig.Frames(1);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    // With one life left, the decrement reaches zero and takes the game-over path instead of the
    // lives screen.
    GlobalVariables::lives = 1;
    GlobalVariables::checkpoint = 0;
    gm->SaveProgress();
    gm->DecrementLives();
    EXPECT_EQ(GlobalVariables::lives, 0);
    EXPECT_TRUE(gm->gameOverScreen->activeSelf());
    EXPECT_FALSE(rig.prefs().dirty());
    // The two checks bracket the delay: no fade after 355 frames (5.9 s), a fade under way after
    // 365 (6.1 s).
    rig.Frames(355);
    EXPECT_FALSE(loader.fadingIn);
    rig.Frames(10);
    EXPECT_TRUE(loader.fadingIn);
    EXPECT_TRUE(rig.engine().display().cursorVisible());
    rig.Frames(60);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
    EXPECT_EQ(rig.prefs().GetString("SavedLevel"), "test") << "a game over keeps the saved run";
}

// A death with lives left on the test level: its lives screen and back, the run's state carried over.
TEST(CoreFlowTest, TheRunCarriesOverTheLivesScreen) {
    Rig rig;
    // This has to follow the rig, whose constructor restores the defaults.
    GlobalVariables::enableCheckpoints = true;
    ASSERT_TRUE(rig.engine().LoadSceneNow("scenes/CoreLevel.json"));
    rig.Frames(1);
    GameManager* gm = GameManager::Instance();
    // The values are set after the level's first frame and differ from one another, so a reset or
    // a mix-up on the way back would show.
    GlobalVariables::score = 1200;
    GlobalVariables::coinCount = 12;
    GlobalVariables::checkpoint = 1;
    gm->DecrementLives();
    rig.Frames(1);
    ASSERT_EQ(rig.engine().scenes().activeSceneName(), "CoreLives");
    rig.Frames(160);
    ASSERT_EQ(rig.engine().scenes().activeSceneName(), "CoreLevel");
    rig.Frames(1);
    EXPECT_EQ(GlobalVariables::lives, 2);
    EXPECT_EQ(GlobalVariables::score, 1200);
    EXPECT_EQ(GlobalVariables::coinCount, 12);
    // Checkpoint 1 decides where the player stands after the reload.
    EXPECT_EQ(rig.engine().FindWithTag("Player")->transform().position(),
              (engine::Vector3{21.0f, 0.5f, 0.0f}));
    EXPECT_EQ(rig.prefs().GetInt("SavedLives"), 2);
}
