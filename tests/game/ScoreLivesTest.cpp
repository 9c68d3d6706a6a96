/*
 * Checks how the game manager changes coins, score, lives and green coins, and what a death leads
 * to. The counts live in static GlobalVariables, while the labels, images and screens belong to
 * the manager, so many tests compare the two after a call. Lists and stored values are set before
 * the first frame, in which the manager starts and reads them, and counts that a test chooses
 * itself are often written after it. Results of a death are read from the pending scene at once,
 * before a frame can carry out the load.
 */
#include "CoreTestSupport.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace game;
using coretest::Rig;

namespace {

// The renderer is added because a collected coin is marked by its sprite's alpha, which Alpha
// reads: 1 for a coin still to be taken, 0.5 for one already collected.
engine::GameObject& GreenCoin(Rig& rig, const std::string& name) {
    engine::GameObject& coin = rig.engine().CreateGameObject(name);
    coin.AddComponent<engine::SpriteRenderer>();
    return coin;
}

float Alpha(const engine::GameObject& coin) {
    return coin.GetComponent<engine::SpriteRenderer>()->color.a;
}

}  // namespace

TEST(ScoreLivesTest, AHundredCoinsGiveALifeCheckedOncePerCoin) {
    struct Case {
        int coins, value;
        int expectedCoins, livesGained, scoreGained;
    };
    // 95 + 10 reaches 105, which leaves 5 and gives one life. 99 + 1 lands exactly on 100, which
    // counts too and leaves 0. The score rises by 100 for each coin, so 50 coins give 5000, and
    // the extra life adds nothing to it.
    const Case cases[] = {{95, 10, 5, 1, 1000}, {99, 50, 49, 1, 5000}, {0, 1, 1, 0, 100}, {99, 1, 0, 1, 100}};
    for (const Case& c : cases) {
        Rig rig;
        GameManager& gm = rig.Manager();
        rig.Frames(1);
        GlobalVariables::coinCount = c.coins;
        // The results are compared as differences, so the check does not depend on the lives and
        // score that the rig starts with.
        const int lives = GlobalVariables::lives;
        const int score = GlobalVariables::score;
        gm.AddCoin(c.value);
        EXPECT_EQ(GlobalVariables::coinCount, c.expectedCoins) << c.coins << "+" << c.value;
        EXPECT_EQ(GlobalVariables::lives - lives, c.livesGained) << c.coins << "+" << c.value;
        EXPECT_EQ(GlobalVariables::score - score, c.scoreGained) << c.coins << "+" << c.value;
        EXPECT_EQ(gm.coinText->text, GameManager::CoinsText(c.expectedCoins));
        EXPECT_EQ(gm.scoreText->text, GameManager::ScoreText(GlobalVariables::score));
    }
}

TEST(ScoreLivesTest, RemovingCoinsHasNoFloorAndSettingReplacesTheCount) {
    Rig rig;
    GameManager& gm = rig.Manager();
    rig.Frames(1);
    // The count starts at 0, so it goes below zero and is not held there.
    gm.RemoveCoins(3);
    EXPECT_EQ(GlobalVariables::coinCount, -3);
    gm.SetCoinCount(42);
    EXPECT_EQ(GlobalVariables::coinCount, 42);
    EXPECT_EQ(gm.coinText->text, GameManager::CoinsText(42));
}

TEST(ScoreLivesTest, AGreenCoinOfAnEarlierRunCollectedAgainScoresWithoutALogLine) {
    Rig rig;
    // Stored before the manager's first frame, when it reads which coins were collected earlier.
    // That is why the coin is already listed and half transparent below.
    rig.prefs().SetInt("CollectedCoin0_test", 1);
    GameManager& gm = rig.Manager();
    engine::GameObject& coin = GreenCoin(rig, "GreenCoin0");
    gm.greenCoins = {coin.handle()};
    rig.Frames(1);
    ASSERT_EQ(gm.collectedGreenCoins.size(), 1u);
    EXPECT_FLOAT_EQ(Alpha(coin), 0.5f);

    engine::LogCapture log;
    gm.CollectGreenCoin(&coin);
    EXPECT_EQ(GlobalVariables::score, 4000);
    EXPECT_FALSE(log.Contains("Collecting green coin"));
    // The list of all collected coins must not gain a second entry for the same coin, while the
    // list for this run was empty and does gain it. The score is paid again either way.
    EXPECT_EQ(gm.collectedGreenCoins.size(), 1u);
    ASSERT_EQ(gm.collectedGreenCoinsInRun.size(), 1u);
    EXPECT_EQ(gm.collectedGreenCoinNumbersInRun(), std::vector<int>{0});
}

TEST(ScoreLivesTest, ANewGreenCoinIsLoggedListedAndGreyed) {
    Rig rig;
    GameManager& gm = rig.Manager();
    engine::GameObject& first = GreenCoin(rig, "GreenCoin0");
    engine::GameObject& second = GreenCoin(rig, "GreenCoin1");
    gm.greenCoins = {first.handle(), second.handle()};
    engine::GameObject& slot = rig.engine().CreateGameObject("Slot1");
    // Images and coins are matched by index. Coin 0 has no image here, so an empty slot has to be
    // accepted, and coin 1 must fill the second slot and not the first one that exists.
    gm.greenCoinUIImages = {nullptr, engine::HandleOf(slot.AddComponent<engine::Image>())};
    gm.collectedSprite = coretest::TestSprite();
    rig.Frames(1);

    engine::LogCapture log;
    gm.CollectGreenCoin(&second);
    EXPECT_TRUE(log.Contains("Collecting green coin: GreenCoin1"));
    EXPECT_EQ(GlobalVariables::score, 4000);
    // Coin numbers are positions in greenCoins, so the second coin is number 1.
    EXPECT_EQ(gm.collectedGreenCoinNumbers(), std::vector<int>{1});
    EXPECT_FLOAT_EQ(Alpha(second), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(first), 1.0f);
    EXPECT_EQ(slot.GetComponent<engine::Image>()->sprite, gm.collectedSprite);
}

TEST(ScoreLivesTest, AGreenCoinOutsideTheListIsLoggedAndNeitherStoredNorCounted) {
    Rig rig;
    GameManager& gm = rig.Manager();
    engine::GameObject& listed = GreenCoin(rig, "GreenCoin0");
    engine::GameObject& stray = GreenCoin(rig, "StrayGreenCoin");
    gm.greenCoins = {listed.handle()};
    rig.Frames(1);
    GlobalVariables::checkpoint = 0;

    engine::LogCapture log;
    gm.CollectGreenCoin(&stray);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "StrayGreenCoin"));
    EXPECT_TRUE(gm.collectedGreenCoins.empty());
    EXPECT_TRUE(gm.collectedGreenCoinsInRun.empty());
    gm.SaveProgress();
    gm.SaveCollectedCoins();
    // A failed search is commonly reported as -1. Saving must not turn that into a key, or the
    // stray coin would be stored as if it were a listed one.
    for (const std::string& key : rig.StoredKeys()) EXPECT_EQ(key.find("-1"), std::string::npos) << key;
}

TEST(ScoreLivesTest, TheLivesPulseGoesToTheTargetColourAndBack) {
    Rig rig;
    GameManager& gm = rig.Manager();
    rig.Frames(1);
    const engine::Color start = gm.defaultColor;
    const engine::Color target = gm.targetColor;
    // Compares with some slack because a frame may fall a little to either side of a mark. One
    // frame of a 0.5 s blend moves a channel by at most 1/30, about 0.033, which is inside 0.06.
    const auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    };
    gm.AddLives();
    engine::Text& label = *gm.livesText;
    EXPECT_EQ(GlobalVariables::lives, 4);
    EXPECT_TRUE(near(label.color, start));
    // d = 0.5 s: half-way, there, held 0.1 s, then back over another d.
    rig.Frames(15);
    EXPECT_TRUE(near(label.color, engine::Color::Lerp(start, target, 0.5f)));
    rig.Frames(15);
    EXPECT_TRUE(near(label.color, target));
    // 36 frames are 0.6 s, the end of the hold, so the label must not have started back early.
    rig.Frames(6);
    EXPECT_TRUE(near(label.color, target));
    rig.Frames(30);
    EXPECT_TRUE(near(label.color, start));
    // A few frames past the end the colour must be exactly the start, without slack, so rounding
    // from the blend cannot build up over many pulses.
    rig.Frames(10);
    EXPECT_EQ(label.color, start);
}

TEST(ScoreLivesTest, UnderInfiniteLivesTheHiddenCountRisesAndTheImagePulses) {
    Rig rig;
    GlobalVariables::infiniteLivesMode = true;
    GameManager& gm = rig.Manager();
    rig.Frames(1);
    gm.AddLives();
    EXPECT_EQ(GlobalVariables::lives, 4);
    // Half a second is the peak of the pulse, where the image differs most from its resting
    // colour. The text must stay as it was, since the image stands in for it in this mode.
    rig.Frames(30);
    EXPECT_NE(gm.infiniteLivesImage->color, gm.defaultColor);
    EXPECT_EQ(gm.livesText->color, gm.defaultColor);
}

// A death over the loader's states. Leaving the scene (fade to black, black hold) decides where the game
// goes; the fade back into this level does not, so a death early in a level still reloads.
TEST(ScoreLivesTest, ADeathReloadsShowsTheLivesScreenOrEndsTheGame) {
    enum class Mode { Infinite, ThreeLives, OneLife };
    enum class LoaderState { Idle, Leaving, FadingBack };
    struct Case {
        Mode mode;
        LoaderState loader;
        std::optional<std::string> scene;
        int lives;
        bool gameOver;
    };
    // With infinite lives the level reloads and the count stays 3. With three lives one is lost
    // and the lives screen comes next. The last life ends the game and asks for no scene. While
    // the loader is leaving, the life is still lost but no second scene is requested, and a game
    // over happens whatever the loader is doing.
    const Case cases[] = {
        {Mode::Infinite, LoaderState::Idle, "TestLevel", 3, false},
        {Mode::Infinite, LoaderState::Leaving, std::nullopt, 3, false},
        {Mode::Infinite, LoaderState::FadingBack, "TestLevel", 3, false},
        {Mode::ThreeLives, LoaderState::Idle, "Lives", 2, false},
        {Mode::ThreeLives, LoaderState::Leaving, std::nullopt, 2, false},
        {Mode::ThreeLives, LoaderState::FadingBack, "Lives", 2, false},
        {Mode::OneLife, LoaderState::Idle, std::nullopt, 0, true},
        {Mode::OneLife, LoaderState::Leaving, std::nullopt, 0, true},
        {Mode::OneLife, LoaderState::FadingBack, std::nullopt, 0, true},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::to_string(static_cast<int>(c.mode)) + "/" + std::to_string(static_cast<int>(c.loader));
        Rig rig;
        engine::LogCapture log;
        GlobalVariables::infiniteLivesMode = c.mode == Mode::Infinite;
        GlobalVariables::lives = c.mode == Mode::OneLife ? 1 : 3;
        FadeInOutScene& loader = rig.Loader(1.0f);
        GameManager& gm = rig.Manager();
        rig.Frames(1);
        if (c.loader != LoaderState::Idle) {
            // The requested scene does not exist, so this level stays while the loader runs.
            loader.LoadSceneWithFade("Elsewhere", true);
            // The fade takes 1 s, so 20 frames are a third of the way to black. 130 frames are
            // 2.17 s, just past the load at 2 s and into the fade back.
            rig.Frames(c.loader == LoaderState::Leaving ? 20 : 130);
            ASSERT_EQ(loader.fadingIn, c.loader == LoaderState::Leaving) << name;
            ASSERT_EQ(loader.fadingOut, c.loader == LoaderState::FadingBack) << name;
        }
        // Leaves an unsaved change behind, so a clean state afterwards can only come from a flush.
        rig.prefs().SetInt("Unsaved", 1);
        gm.DecrementLives();
        // An empty value means that nothing was requested.
        EXPECT_EQ(rig.PendingScene(), c.scene) << name;
        EXPECT_EQ(GlobalVariables::lives, c.lives) << name;
        EXPECT_EQ(!rig.prefs().dirty(), c.gameOver) << name << ": flushed only at game over";
        EXPECT_EQ(GameManager::IsPauseable(), !c.gameOver) << name;
        EXPECT_EQ(gm.gameOverScreen->activeSelf(), c.gameOver) << name;
        EXPECT_EQ(gm.levelUI->activeSelf(), !c.gameOver) << name;
    }
}

TEST(ScoreLivesTest, ADeathWithoutItsScreensStillLeavesTheLevel) {
    Rig rig;
    engine::LogCapture log;
    GameManager& gm = rig.Manager();
    // Without a name for the lives screen the current level is reloaded, with an error in the log,
    // so the player is not left in a level after dying.
    gm.loseLifeSceneName.clear();
    rig.Frames(1);
    gm.DecrementLives();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "loseLifeSceneName"));
    EXPECT_EQ(rig.PendingScene(), "TestLevel");

    rig.Frames(1);
    GlobalVariables::lives = 1;
    rig.Loader(0.5f);
    // The last life now ends the game without a screen to show, which would leave the player with
    // nothing to press. The fallback goes to SelectLevel through the loader.
    gm.gameOverScreen.reset();
    gm.DecrementLives();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gameOverScreen"));
    // 70 frames are 1.17 s. The loader fades for 0.5 s and may hold for another 0.5 s, so the load
    // has happened by then.
    rig.Frames(70);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
}

TEST(ScoreLivesTest, ADeathGivesTheMainMusicBack) {
    Rig rig;
    GameManager& gm = rig.Manager();
    engine::GameObject& main = rig.engine().CreateGameObject("Main");
    auto* mainSource = main.AddComponent<engine::AudioSource>();
    engine::GameObject& star = rig.engine().CreateGameObject("Star");
    star.AddComponent<engine::AudioSource>();
    gm.music = main.handle();
    rig.Frames(1);
    gm.OverrideMusic(&star);
    // The main music is muted and not stopped, so it can come back by clearing the flag.
    ASSERT_TRUE(mainSource->mute);
    gm.DecrementLives();
    EXPECT_FALSE(mainSource->mute);
    // The override has to leave the list as well. Unmuting the source alone would leave the star's
    // music counted as current.
    EXPECT_TRUE(gm.musicOverrides.empty());
    EXPECT_EQ(gm.currentlyPlayingMusic.get(), &main);
}
