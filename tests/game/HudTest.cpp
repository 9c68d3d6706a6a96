/*
 * Runs a GameManager inside the test engine frame by frame and checks what it does to the display:
 * texts, pictures, visibility, pause state, sound and log. A typical test sets GlobalVariables and
 * stored preferences, calls Manager() to attach the component and hand it the labels, then lets
 * Frames() run it and reads the same labels back through the fixture's pointers. Inputs must be in
 * place before the first frame, because the countdown and the display start there. Where fields
 * are needed at start-up, a test loads a scene or builds the manager on an inactive object. A
 * frame lasts 1/60 s, and the expected times follow from that.
 */
#include "GameTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ManualClock.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"

using namespace game;
using namespace std::chrono;
using gametest::GameTest;

namespace {

// Prefix expected before the timer, lives, coin, score and speedrun texts. The high score and the
// level name are compared without it.
const std::string Tag = "<mspace=0.8em>";

// A level manager with a full heads-up display made in code.
class HudTest : public GameTest {
  protected:
    // The objects exist from the start, but the component is added later by Manager(), so a test
    // can set globals and preferences first.
    HudTest() {
        hud_ = &engine().CreateGameObject("HUD");
        manager_ = &engine().CreateGameObject("GameManager");
    }
    // Parented to the display root, so switching the root off hides the label without changing the
    // label's own active flag.
    engine::Text* Label(const std::string& name) {
        return engine().CreateGameObject(name, &hud_->transform()).AddComponent<engine::Text>();
    }
    engine::Image* Picture(const std::string& name) {
        return engine().CreateGameObject(name, &hud_->transform()).AddComponent<engine::Image>();
    }
    // Call it once per test: another call would add a second GameManager to the same object and
    // point the fixture at new labels. The object is already active here, so the fields arrive
    // after AddComponent and serve what the manager reads from its first frame on. Tests may
    // therefore still change fields on the returned reference before calling Frames().
    GameManager& Manager(float startingTime = 300.0f) {
        auto* gm = manager_->AddComponent<GameManager>();
        gm->startingTime = startingTime;
        gm->levelUI = hud_->handle();
        // The inner assignment keeps the raw pointer for the test while the manager gets a handle
        // to the same label.
        gm->timerText = engine::HandleOf(timer = Label("Timer"));
        gm->livesText = engine::HandleOf(lives = Label("Lives"));
        gm->coinText = engine::HandleOf(coins = Label("Coins"));
        gm->scoreText = engine::HandleOf(score = Label("Score"));
        gm->highScoreText = engine::HandleOf(highScore = Label("HighScore"));
        gm->levelNameText = engine::HandleOf(levelName = Label("LevelName"));
        gm->speedrunTimerText = engine::HandleOf(speedrun = Label("Speedrun"));
        gm->infiniteTimeImage = engine::HandleOf(infiniteTime = Picture("InfiniteTime"));
        gm->infiniteLivesImage = engine::HandleOf(infiniteLives = Picture("InfiniteLives"));
        // Both pictures start hidden, so finding one active proves that the manager switched it
        // on.
        infiniteTime->gameObject().SetActive(false);
        infiniteLives->gameObject().SetActive(false);
        return *gm;
    }

    engine::GameObject* hud_ = nullptr;
    engine::GameObject* manager_ = nullptr;
    // These stay null until Manager() has run.
    engine::Text *timer = nullptr, *lives = nullptr, *coins = nullptr, *score = nullptr, *highScore = nullptr,
                 *levelName = nullptr, *speedrun = nullptr;
    engine::Image *infiniteTime = nullptr, *infiniteLives = nullptr;
};

}  // namespace

TEST_F(HudTest, FirstFrameFillsTheDisplay) {
    GlobalVariables::lives = 7;
    GlobalVariables::coinCount = 5;
    GlobalVariables::score = 4000;
    engine().prefs().SetInt("HighScore", 12345);
    engine().localization().Set("en", "Default", "Level_test", "Test level");
    Manager(300.0f);
    Frames(1);
    // One frame leaves about 299.98 s, and the fraction is dropped instead of rounded, so the text
    // is 299 and not 300.
    EXPECT_EQ(timer->text, Tag + "299");
    EXPECT_EQ(lives->text, Tag + "07");
    EXPECT_EQ(coins->text, Tag + "05");
    // The score is padded to nine digits, so 4000 gets five leading zeros; lives and coins are
    // padded to two.
    EXPECT_EQ(score->text, Tag + "000004000");
    EXPECT_EQ(highScore->text, "000012345");
    EXPECT_EQ(levelName->text, "Test level");
    EXPECT_TRUE(lives->gameObject().activeSelf());
    EXPECT_FALSE(infiniteLives->gameObject().activeSelf());
    EXPECT_FALSE(speedrun->gameObject().activeSelf());  // speedrun mode is off
}

TEST_F(HudTest, LevelNameFollowsTheLanguageEveryFrame) {
    engine().localization().Set("en", "Default", "Level_test", "Test level");
    engine().localization().Set("fr", "Default", "Level_test", "Niveau test");
    Manager();
    Frames(1);
    // The manager is not told about the change. One more frame has to be enough for the label to
    // show the new language.
    engine().localization().SelectLocale("fr");
    Frames(1);
    EXPECT_EQ(levelName->text, "Niveau test");
}

TEST_F(HudTest, ALongLastFrameLeavesTheTimerAtZeroNotNegative) {
    GameManager& gm = Manager(300.0f);
    Frames(1);
    // Set after the first frame, since the countdown takes its value from startingTime there and
    // would overwrite an earlier assignment.
    gm.currentTime = 0.2f;
    // 1.5 s of game time in one frame: 0.2 -> -1.3 (the engine's frame caps lifted to allow it).
    engine().time().SetMaximumDeltaTime(5.0f);
    engine().time().SetMaxFixedStepsPerFrame(1000);
    engine().RunFrames(1, 1.5f);
    EXPECT_TRUE(gm.isTimeUp);
    EXPECT_EQ(timer->text, Tag + "000");
    // Further frames after the end must not let the negative remainder reach the text.
    Frames(5);
    EXPECT_EQ(timer->text, Tag + "000");
}

TEST_F(HudTest, TimeUpFreezesTheDisplayAndTheRank) {
    GameManager& gm = Manager(300.0f);
    Frames(1);
    gm.currentTime = 0.1f;
    // At double speed the 0.2 s frame counts as 0.4 s of game time, which carries 0.1 s past zero
    // without a very long frame.
    engine().time().SetTimeScale(2.0f);
    engine().RunFrames(1, 0.2f);  // 0.1 -> -0.3
    ASSERT_TRUE(gm.isTimeUp);
    EXPECT_EQ(timer->text, Tag + "000");
    // Raised only once time is up, so a rank other than Default would mean that the ranking had
    // gone on after the end.
    GlobalVariables::score = 9500;
    Frames(3);
    EXPECT_EQ(gm.currentRank, PlayerRank::Default);
}

TEST_F(HudTest, NoTimeLimitHidesTheTimerAndShowsTheInfiniteImage) {
    GlobalVariables::stopTimeLimit = true;
    GameManager& gm = Manager(150.0f);
    // Two seconds of frames would bring a running timer down to 148. The exact comparison below
    // holds because nothing is subtracted at all.
    Frames(120);
    EXPECT_FALSE(timer->gameObject().activeSelf());
    EXPECT_TRUE(infiniteTime->gameObject().activeSelf());
    EXPECT_EQ(gm.currentTime, 150.0f);
}

TEST_F(HudTest, InfiniteLivesShowsTheImageAndLeavesTheTextAlone) {
    GlobalVariables::infiniteLivesMode = true;
    GlobalVariables::lives = 4;
    Manager();
    // A marker no formatter would produce: a refreshed label would read 04 behind the tag instead.
    lives->text = "untouched";
    Frames(1);
    EXPECT_FALSE(lives->gameObject().activeSelf());
    EXPECT_TRUE(infiniteLives->gameObject().activeSelf());
    EXPECT_EQ(lives->text, "untouched");
}

TEST_F(HudTest, SpeedrunClockStartsWithTheLevelAndShowsInSpeedrunMode) {
    engine::ManualClock clock;
    // With a manual clock the stopwatch ignores the frames that run and moves only when the test
    // advances the clock.
    GlobalVariables::speedrunTimer.SetClock(clock);
    GlobalVariables::SpeedrunMode = true;
    // The offset is added to the stopwatch's own time: 61:02 plus 1.456 s makes 61:03.456. The
    // label shows minutes within the hour, hence 1, and cuts the milliseconds to hundredths, hence
    // 45 and not 46.
    GlobalVariables::timerOffset = minutes(61) + seconds(2);
    Manager();
    Frames(1);
    EXPECT_TRUE(GlobalVariables::speedrunTimer.IsRunning());
    EXPECT_TRUE(speedrun->gameObject().activeSelf());
    clock.AdvanceTo(milliseconds(1456));
    Frames(1);
    EXPECT_EQ(speedrun->text, Tag + "1:03.45");
}

TEST_F(HudTest, ALevelWithoutASpeedrunLabelDoesNotRunTheStopwatch) {
    GameManager& gm = Manager();
    // Clears the handle that Manager() has just set. Whether the stopwatch starts depends on this
    // label being there.
    gm.speedrunTimerText.reset();
    Frames(1);
    EXPECT_FALSE(GlobalVariables::speedrunTimer.IsRunning());
}

TEST_F(HudTest, CheckpointMarkShowsWhileACheckpointIsActive) {
    GameManager& gm = Manager();
    engine::GameObject& mark = engine().CreateGameObject("CheckpointMark", &hud_->transform());
    gm.CheckpointIndicator = mark.handle();
    // The mark is created active, so this frame has to switch it off, not merely leave it alone.
    Frames(1);
    EXPECT_FALSE(mark.activeSelf());
    // Zero is a valid checkpoint number and must count as active. A plain test for non-zero would
    // fail here.
    GlobalVariables::checkpoint = 0;
    Frames(1);
    EXPECT_TRUE(mark.activeSelf());
}

TEST_F(HudTest, HideUIHidesTheDisplayRoot) {
    GameManager& gm = Manager();
    Frames(1);
    // Works at once on the object stored in levelUI; no frame is needed before the check.
    gm.HideUI();
    EXPECT_FALSE(hud_->activeSelf());
}

TEST_F(HudTest, MissingRequiredReferencesAreLoggedByName) {
    // Created before the manager runs, so that messages from its start-up are captured too.
    engine::LogCapture log;
    GameManager& gm = Manager();
    gm.scoreText.reset();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "GameManager on 'GameManager': required reference 'scoreText'"));
    // The counterpart: a reference that is set must not be reported along with the missing one.
    EXPECT_FALSE(log.Contains("required reference 'livesText'"));
    EXPECT_EQ(timer->text.substr(0, Tag.size()), Tag);  // the rest still runs
}

TEST_F(HudTest, OptionsBackButtonSelectsTheOptionsButton) {
    engine().CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    auto* options = engine().CreateGameObject("Options", &hud_->transform()).AddComponent<engine::Button>();
    auto* back = engine().CreateGameObject("Back", &hud_->transform()).AddComponent<engine::Button>();
    auto* gm = manager_->AddComponent<GameManager>();
    (void)gm;
    // Fields as a scene sets them, before creation: build the manager on an inactive object.
    engine::GameObject& holder = engine().CreateGameObject("Manager2");
    holder.SetActive(false);
    // Clears the class-wide state left by the first manager before a second one is added, as
    // Instance() can stand for just one of them.
    GameManager::ResetStatics();
    auto* wired = holder.AddComponent<GameManager>();
    // The holder is still inactive, so both buttons are in place when its activation starts the
    // manager and connects them.
    wired->optionsButton = engine::HandleOf(options);
    wired->optionsBackButton = engine::HandleOf(back);
    // The first manager goes off before the second comes on, so the two are not active together.
    manager_->SetActive(false);
    holder.SetActive(true);
    // No frame runs between activation and this click, so the listener must have been attached
    // during activation itself.
    back->onClick.Invoke();
    EXPECT_EQ(engine::EventSystem::current(engine())->currentSelectedGameObject(), &options->gameObject());
}

TEST_F(HudTest, TheLowTimeWarningSoundsOnceOverTheManagersSource) {
    auto* source = manager_->AddComponent<engine::AudioSource>();
    // Keeps the source silent until asked, so that isPlaying() can be true only through the
    // warning.
    source->playOnAwake = false;
    GameManager& gm = Manager(100.02f);
    // 2205 samples at 22050 per second in one channel last 0.1 s.
    gm.timeWarning = std::make_shared<engine::AudioClip>("beep", 22050, 1, std::vector<float>(2205, 0.1f));
    Frames(1);  // 100.003: not yet
    EXPECT_FALSE(source->isPlaying());
    Frames(1);  // 99.987: the warning
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, gm.timeWarning);
    EXPECT_FALSE(gm.timesRunning);
    Frames(30);  // the clip is 0.1 s long
    EXPECT_FALSE(source->isPlaying());
    // Far below the threshold of 100 and with the clip over. Silence here shows that the warning
    // fires on one crossing and does not repeat while the time is low.
    gm.currentTime = 50.0f;
    Frames(5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(HudTest, RankPicturesFollowTheScoreAndTheStoredBest) {
    auto texture = [](const char* name) { return std::make_shared<engine::Texture>(16, 16, name); };
    auto sprite = [](std::shared_ptr<engine::Texture> t) {
        return std::make_shared<engine::Sprite>(t, engine::Rect(0, 0, 16, 16), engine::Vector2(0.5f, 0.5f),
                                                16.0f);
    };
    std::vector<std::shared_ptr<engine::Texture>> textures;
    // Ordered from worst to best, because the manager finds a picture by its position in
    // rankTypes.
    for (const char* n : {"d", "c", "b", "a", "s"}) textures.push_back(texture(n));
    auto question = texture("?");
    // Stored ranks count from one while the pictures count from zero, so 3 selects textures[2],
    // the B.
    engine().prefs().SetInt("HighestPlayerRank_test", 3);
    GameManager& gm = Manager();
    auto* current = engine().CreateGameObject("Current", &hud_->transform()).AddComponent<engine::RawImage>();
    auto* best = engine().CreateGameObject("Best", &hud_->transform()).AddComponent<engine::RawImage>();
    gm.currentRankImage = engine::HandleOf(current);
    gm.highestRankImage = engine::HandleOf(best);
    gm.questionsprite = sprite(question);
    for (const auto& t : textures) gm.rankTypes.push_back(sprite(t));
    // Too low for a rank, so the current picture shows the question mark. 7000 then reaches B, and
    // 10000 reaches the last picture.
    GlobalVariables::score = 2999;
    Frames(1);
    EXPECT_EQ(best->texture, textures[2]);  // B, stored
    EXPECT_EQ(current->texture, question);
    GlobalVariables::score = 7000;
    Frames(1);
    EXPECT_EQ(current->texture, textures[2]);
    EXPECT_EQ(gm.currentRank, PlayerRank::B);
    GlobalVariables::score = 10000;
    Frames(1);
    EXPECT_EQ(current->texture, textures[4]);
}

TEST_F(HudTest, ThePauseKeyTogglesPauseAndIsIgnoredAfterTimeUp) {
    // Built from scene data so that the action and the menu reference are filled in before the
    // manager starts. The value 1 for pausemenu is the id of the first object.
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "PauseMenu", "active": false},
        {"id": 2, "name": "GameManager", "components": [{"type": "GameManager", "fields": {
            "startingTime": 300, "pausemenu": 1,
            "pauseAction": {"name": "Pause", "type": "Button", "bindings": ["<Keyboard>/escape"]}}}]}]})");
    ASSERT_EQ(engine::SceneLoader::Build(engine(), scene, "inline", nullptr).size(), 2u);
    engine::InputSystem& input = engine().Module<engine::InputSystem>();
    Frames(1);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->pauseAction && gm->pauseAction->enabled());
    input.Press("<Keyboard>/escape");
    Frames(1);
    EXPECT_TRUE(GameManager::isPaused);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(gm->pausemenu->activeSelf());
    // Frames still run while paused, but with a time scale of zero they add no game time, so the
    // values must match exactly.
    const float frozen = gm->currentTime;
    Frames(10);
    EXPECT_EQ(gm->currentTime, frozen);
    // The key has to come up and a frame has to see it before the next press counts as new.
    // Holding it for the ten frames above did not toggle pause again.
    input.Release("<Keyboard>/escape");
    Frames(1);
    input.Press("<Keyboard>/escape");
    Frames(1);
    EXPECT_FALSE(GameManager::isPaused);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);

    // Set directly to avoid running the full 300 s. The same release and press as before must now
    // leave the game unpaused.
    gm->isTimeUp = true;
    input.Release("<Keyboard>/escape");
    Frames(1);
    input.Press("<Keyboard>/escape");
    Frames(1);
    EXPECT_FALSE(GameManager::isPaused);
}

TEST_F(HudTest, ThePauseKeyIsSwitchedOffWithTheManager) {
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "GameManager", "components": [{"type": "GameManager", "fields": {
            "pauseAction": {"name": "Pause", "type": "Button", "bindings": ["<Keyboard>/escape"]}}}]}]})");
    engine::SceneLoader::Build(engine(), scene, "inline", nullptr);
    Frames(1);
    GameManager* gm = GameManager::Instance();
    // The action follows the component's enabled state immediately, in both directions, without a
    // frame in between.
    gm->SetEnabled(false);
    EXPECT_FALSE(gm->pauseAction->enabled());
    gm->SetEnabled(true);
    EXPECT_TRUE(gm->pauseAction->enabled());
}

TEST_F(HudTest, OptionsSceneModeHidesTheDisplayHoldsTheTimerAndPauses) {
    engine().prefs().SetInt("HighScore", 500);
    GlobalVariables::lives = 7;
    GameManager& gm = Manager(300.0f);
    // Set after Manager() but before the first frame, which is where the manager acts on it.
    gm.isOptionsMenuLevel = true;
    engine::GameObject& pauseMenu = engine().CreateGameObject("PauseMenu");
    pauseMenu.SetActive(false);
    gm.pausemenu = pauseMenu.handle();
    lives->text = "as authored";
    Frames(30);
    EXPECT_FALSE(hud_->activeSelf());
    EXPECT_TRUE(gm.stopTimer);
    EXPECT_TRUE(GameManager::isPaused);
    // Thirty frames would otherwise have taken half a second off the countdown.
    EXPECT_EQ(gm.currentTime, 300.0f);
    // The stored 500 is not loaded in this mode, so the field keeps its zero.
    EXPECT_EQ(gm.highScore, 0);
    EXPECT_EQ(lives->text, "as authored");
    EXPECT_FALSE(GlobalVariables::speedrunTimer.IsRunning());
}
