/*
 * Drives scene changes and the fixed screens around them by stepping a Rig's engine frame by frame
 * and reading the active or pending scene. Most tests build a loader or screen component, run one
 * frame so that it starts, make a request and then count frames at 60 to the second up to a point
 * just before or after a deadline. The fade loader is reached through a static instance and
 * outlives scene loads, so the screens find it without being handed it. Tests that read
 * PendingScene look at a load that has been asked for but not carried out, so they step no frame
 * in between.
 */
#include "CoreTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/core/FirstTimeCheck.hpp"
#include "game/core/LevelLoader.hpp"
#include "game/core/LivesCounter.hpp"
#include "game/core/SceneChangerButtonDelay.hpp"
#include "game/core/SceneController.hpp"
#include "game/core/SceneTransition.hpp"

using namespace game;
using coretest::Rig;

namespace {

// The alpha is the shade of the cover: 0 lets the scene show through, 1 is black.
float CoverAlpha(const FadeInOutScene& loader) {
    return loader.fadeImage->color.a;
}
// Kept apart from the alpha because a finished transition switches the cover's object off, which a
// check of the colour alone would not notice.
bool CoverShown(const FadeInOutScene& loader) {
    return loader.fadeImage->gameObject().activeSelf();
}

// Mono samples of a constant level, enough for tests that look only at the playing and paused
// states. The length sets how long a source without looping plays: one second is 22050 samples.
std::shared_ptr<engine::AudioClip> Tone(float seconds) {
    return std::make_shared<engine::AudioClip>(
        "tone", 22050, 1, std::vector<float>(static_cast<size_t>(22050 * seconds), 0.1f));
}

// The game object owns the animator, so callers keep a handle made from the returned reference
// rather than the reference itself. The controller comes from the rig's assets by path.
engine::Animator& AnimatorWith(Rig& rig, engine::GameObject& go, const std::string& controller) {
    auto* animator = go.AddComponent<engine::Animator>();
    animator->SetController(rig.engine().assets().Load<engine::AnimatorController>(controller));
    return *animator;
}

}  // namespace

// F = 1 s: a second of fading to black, a second held black, the load, a second of fading back.
TEST(SceneLoaderTest, AFadeDarkensHoldsLoadsAndUncoversInTheNewScene) {
    Rig rig;
    FadeInOutScene& loader = rig.Loader(1.0f);
    rig.Frames(1);
    loader.LoadSceneWithFade("SelectLevel", true);
    EXPECT_TRUE(loader.transitioning);
    EXPECT_TRUE(loader.fadingIn);
    EXPECT_TRUE(CoverShown(loader));
    EXPECT_NEAR(CoverAlpha(loader), 0.0f, 1e-4f);
    rig.Frames(30);
    EXPECT_NEAR(CoverAlpha(loader), 0.5f, 0.03f);
    // 90 frames in all are 1.5 s, the middle of the held second, so the cover is fully black and
    // the old scene must still be there.
    rig.Frames(60);
    EXPECT_TRUE(loader.fadingIn) << "held black";
    EXPECT_FLOAT_EQ(CoverAlpha(loader), 1.0f);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "TestLevel");
    // 125 frames are 2.08 s. The load falls at 2 s, so the new scene is active and the cover has
    // just begun to clear, which is why the alpha is only required to be below 1.
    rig.Frames(35);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
    EXPECT_FALSE(loader.fadingIn);
    EXPECT_TRUE(loader.fadingOut);
    EXPECT_TRUE(loader.transitioning);
    EXPECT_LT(CoverAlpha(loader), 1.0f);
    // 185 frames are 3.08 s, just past the end of the fade back at 3 s, where both flags drop and
    // the cover is switched off.
    rig.Frames(60);
    EXPECT_FALSE(loader.fadingOut);
    EXPECT_FALSE(loader.transitioning);
    EXPECT_FALSE(CoverShown(loader));
}

TEST(SceneLoaderTest, RequestsWhileLeavingTheSceneAreIgnored) {
    Rig rig;
    FadeInOutScene& loader = rig.Loader(0.5f);
    rig.Frames(1);
    loader.LoadSceneWithFade("SelectLevel", true);
    // Made in the same frame as the first request, so the loader has to refuse it from the state
    // that the first call set at once, not from one set a frame later.
    loader.LoadSceneWithFade("CoreLives", true);
    // 45 frames are 0.75 s. With F = 0.5 s the screen is black from 0.5 s to 1 s, so the third
    // request arrives during the hold, when the fade itself is over but the scene has not changed.
    rig.Frames(45);
    ASSERT_TRUE(loader.fadingIn);
    loader.LoadSceneWithFade("CoreLives", false);
    rig.Frames(20);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
    // Two more seconds would be enough for a request that had merely been queued to fade, hold and
    // load, so SelectLevel still being active shows that both were dropped.
    rig.Frames(120);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
    EXPECT_FALSE(loader.transitioning);
}

// Taken over during the fade back, the new fade starts from the shade reached; once it ends without a fade
// back, the next fade starts from transparent again.
TEST(SceneLoaderTest, ARequestDuringTheFadeBackTakesOverFromTheCurrentShade) {
    Rig rig;
    FadeInOutScene& loader = rig.Loader(1.0f);
    rig.Frames(1);
    loader.LoadSceneWithFade("SelectLevel", true);
    // 150 frames are 2.5 s: black at 1 s, loaded at 2 s, and half-way through the fade back, so
    // the shade is near 0.5. The wide bounds below only make sure that it is clearly neither end.
    rig.Frames(150);
    ASSERT_TRUE(loader.fadingOut);
    const float shade = CoverAlpha(loader);
    ASSERT_GT(shade, 0.3f);
    ASSERT_LT(shade, 0.8f);
    loader.LoadSceneWithFade("CoreLives", false);
    EXPECT_FALSE(loader.fadingOut);
    EXPECT_TRUE(loader.fadingIn);
    // Read before another frame runs, so a jump to transparent or to black at the takeover would
    // show here.
    EXPECT_NEAR(CoverAlpha(loader), shade, 1e-4f);
    rig.Frames(10);
    EXPECT_GT(CoverAlpha(loader), shade);
    // 70 frames since the takeover are 1.17 s. That is enough because a request without the fade
    // back loads as soon as the screen is black; a further second of hold would put the load later
    // than this.
    rig.Frames(60);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "CoreLives");
    EXPECT_FALSE(loader.transitioning);
    EXPECT_FALSE(CoverShown(loader));
    // The last transition ended while the cover was dark, so the shade has to be reset for this
    // one. Otherwise the screen would turn black at once instead of fading.
    loader.LoadSceneWithFade("SelectLevel", true);
    EXPECT_NEAR(CoverAlpha(loader), 0.0f, 1e-4f);
}

TEST(SceneLoaderTest, WithoutTheFadeBackTheSceneShowsUncovered) {
    Rig rig;
    FadeInOutScene& loader = rig.Loader(0.5f);
    rig.Frames(1);
    loader.LoadSceneWithoutFadeOut("SelectLevel");
    // Empty until the callback runs, so the comparison with false below also fails if no load was
    // announced.
    std::optional<bool> transitioningAtLoad;
    // The callback holds references to locals of this test, so the subscription is ended below,
    // before they go out of scope. It looks at the flag at the moment of the load, by which time
    // the transition must already be over.
    const int id = rig.engine().scenes().SubscribeLoaded(
        [&](const std::string&) { transitioningAtLoad = loader.transitioning; });
    // 32 frames are 0.53 s, just past the 0.5 s fade. No held black comes between the fade and the
    // load here.
    rig.Frames(32);
    rig.engine().scenes().UnsubscribeLoaded(id);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
    EXPECT_EQ(transitioningAtLoad, false);
    EXPECT_FALSE(CoverShown(loader));
    EXPECT_FALSE(loader.fadingIn);
    EXPECT_FALSE(loader.fadingOut);
}

TEST(SceneLoaderTest, WholeNumbersAreBuildIndexesAndAnythingElseANameOfAScene) {
    struct Case {
        const char* text;
        std::optional<int> index;
    };
    // An index is an optional sign followed by digits and nothing else. A lone sign, an empty
    // text, a leading space or a trailing letter makes it a name, so a scene called "3a" is not
    // taken for scene 3. "-1" does parse, which leaves the range to whoever uses the number.
    const Case cases[] = {{"3", 3},
                          {"-1", -1},
                          {"+2", 2},
                          {"Lives", std::nullopt},
                          {"3a", std::nullopt},
                          {"", std::nullopt},
                          {"+", std::nullopt},
                          {" 3", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(FadeInOutScene::ParseBuildIndex(c.text), c.index) << c.text;

    Rig rig;
    rig.engine().scenes().SetBuildList({"Startup", "TestLevel", "CoreLives", "SelectLevel"});
    FadeInOutScene& loader = rig.Loader(0.2f);
    rig.Frames(1);
    // Indexes count from zero, so "3" is the fourth entry, SelectLevel. The 15 frames are 0.25 s,
    // past the 0.2 s fade.
    loader.LoadSceneWithoutFadeOut("3");
    rig.Frames(15);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
}

TEST(SceneLoaderTest, TheNextSceneInBuildOrderOrAWarningOnTheLast) {
    Rig rig;
    rig.engine().scenes().SetBuildList({"TestLevel", "SelectLevel"});
    FadeInOutScene& loader = rig.Loader(0.2f);
    rig.Frames(1);
    // The active scene, TestLevel, is entry 0, so the next one is entry 1. After that load the
    // active scene is the last entry and the same call has nowhere to go.
    loader.LoadNextSceneWithFade();
    EXPECT_FALSE(loader.transitioning) << "this entry does not mark a transition";
    rig.Frames(30);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
    // Created after the first load so that it holds only what the second call logs.
    engine::LogCapture log;
    loader.LoadNextSceneWithFade();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No next scene available."));
    EXPECT_FALSE(loader.fadingIn);
}

TEST(SceneLoaderTest, TheLoaderOutlivesScenesAndACopyRemovesItself) {
    Rig rig;
    FadeInOutScene& loader = rig.Loader(0.2f);
    engine::GameObject& copy = rig.engine().CreateGameObject("AnotherLoader");
    copy.AddComponent<FadeInOutScene>();
    // Taken while the object still exists. The copy destroys itself during the next frame, after
    // which the reference must not be used, while the handle simply tests false.
    engine::Handle<engine::GameObject> copyHandle = copy.handle();
    rig.Frames(1);
    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(FadeInOutScene::Instance(), &loader);
    // A scene load removes the objects of the old scene, so the instance still being the same
    // object shows that the loader was kept across it.
    ASSERT_TRUE(rig.engine().LoadSceneNow("scenes/SelectLevel.json"));
    EXPECT_EQ(FadeInOutScene::Instance(), &loader);
}

TEST(SceneLoaderTest, WithoutItsTemplateTheStartUpLoaderIsBuiltBare) {
    Rig rig;
    engine::LogCapture log;
    FadeInOutScene& loader = FadeInOutScene::CreateAtStartUp(rig.engine());
    EXPECT_EQ(FadeInOutScene::Instance(), &loader);
    // A second call hands back the loader that exists instead of building another, so start-up
    // code may run twice.
    EXPECT_EQ(&FadeInOutScene::CreateAtStartUp(rig.engine()), &loader);
    rig.Frames(1);
    loader.LoadSceneWithFade("SelectLevel", true);
    // The fade time is not set here, so the wait is generous: 700 frames are 11.7 s. As the load
    // comes after two fade times, that leaves room for a fade of up to about 5.8 s.
    rig.Frames(700);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
}

TEST(SceneLoaderTest, TheStartUpLoaderOfTheGameComesFromItsTemplate) {
    // Uses the game's own content directory in place of the rig's default, so the template can be
    // found and the loader gets its cover image from it.
    Rig rig(PIMBO_CONTENT_DIR);
    engine::LogCapture log;
    FadeInOutScene& loader = FadeInOutScene::CreateAtStartUp(rig.engine());
    EXPECT_TRUE(loader.fadeImage);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST(SceneLoaderTest, SceneButtonsGoThroughTheLoaderOrLoadAtOnce) {
    {
        // The inner scope ends this rig and its loader before the second rig starts, which has to
        // run without one.
        Rig rig;
        FadeInOutScene& loader = rig.Loader(0.2f);
        auto* button = rig.engine().CreateGameObject("Button").AddComponent<SceneTransition>();
        rig.Frames(1);
        // Called by name with a string argument, so this also checks that the method can be
        // reached that way and not only from C++.
        ASSERT_TRUE(button->CallMethod("LoadSceneWithFade", std::string("SelectLevel")));
        EXPECT_TRUE(loader.fadingIn);
    }
    Rig direct;
    engine::LogCapture log;
    direct.engine().CreateGameObject("Button").AddComponent<SceneTransition>()->LoadSceneWithoutFadeOut(
        "SelectLevel");
    // With no loader to fade, the button asks for the scene directly. The load is still pending
    // because no frame has run since.
    EXPECT_EQ(direct.PendingScene(), "SelectLevel");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No FadeInOutScene"));
}

TEST(SceneLoaderTest, AnimatedLoadsSetStartWaitAndLoadAndTheControllerEndsOnEachLoad) {
    Rig rig;
    engine::GameObject& curtain = rig.engine().CreateGameObject("Curtain");
    // The curtain has to survive the load, as its animator plays the opening in the new scene and
    // the controller on it has to hear that the scene was loaded.
    rig.engine().DontDestroyOnLoad(curtain);
    engine::Animator& animator = AnimatorWith(rig, curtain, "core/transition.controller.json");
    auto* controller = curtain.AddComponent<SceneController>();
    controller->animator = engine::HandleOf(&animator);
    engine::GameObject& copy = rig.engine().CreateGameObject("SecondController");
    copy.AddComponent<SceneController>();
    engine::Handle<engine::GameObject> copyHandle = copy.handle();
    rig.Frames(1);
    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(SceneController::instance(), controller);

    controller->LoadSceneWithTransition("SelectLevel");
    // Two frames let the animator take up the trigger and enter the closing state.
    rig.Frames(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Closing"));
    // 58 frames are 0.97 s and the four below make 62, or 1.03 s, so the load is pinned to one
    // second after the request.
    rig.Frames(56);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "TestLevel");
    rig.Frames(4);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
    // The controller reacts to the load itself, and the animator needs one more frame to leave the
    // closed state.
    rig.Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Opening"));

    // Made after the load above, since an ordinary object would have gone with the old scene. It
    // shares the curtain's animator, which the load has left in its opening state.
    engine::GameObject& menu = rig.engine().CreateGameObject("Menu");
    auto* loader = menu.AddComponent<LevelLoader>();
    loader->transition = engine::HandleOf(&animator);
    // Puts the active scene first so that the next level is CoreLives. The 75 frames below are
    // 1.25 s, past the one second of waiting.
    rig.engine().scenes().SetBuildList({"SelectLevel", "CoreLives"});
    loader->LoadNextLevel();
    rig.Frames(75);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "CoreLives");
}

// --- fixed screens ---

TEST(SceneLoaderTest, TheFirstLaunchShowsTheNoticeOnceAndLaterLaunchesGoStraightOn) {
    struct Case {
        std::optional<int> stored;
        bool firstLaunch;
    };
    // No stored value and 1 both mean a first launch. Any other number does not, which is why 7 is
    // tried as well as 0.
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{7, false}}) {
        Rig rig;
        if (c.stored) rig.prefs().SetInt("IsFirstTime", *c.stored);
        engine::LogCapture log;
        engine::GameObject& notice = rig.engine().CreateGameObject("Notice");
        // Switched off first, so finding it active later proves that the check turned it on.
        notice.SetActive(false);
        engine::GameObject& go = rig.engine().CreateGameObject("FirstTimeCheck");
        auto* check = go.AddComponent<FirstTimeCheck>();
        check->objectToActivate = notice.handle();
        check->animator = engine::HandleOf(&AnimatorWith(rig, notice, "core/notice.controller.json"));
        check->animationStateName = "NoticeOut";
        check->nextSceneName = "SelectLevel";
        // On a later launch the scene changes within the one frame below and destroys the notice,
        // so it is looked at through a handle.
        const engine::Handle<engine::GameObject> shown = notice.handle();
        rig.Frames(1);
        const std::string name = c.stored ? std::to_string(*c.stored) : "none";
        // On later launches the scene has changed and the notice went with it.
        EXPECT_EQ(shown && shown->activeSelf(), c.firstLaunch) << name;
        EXPECT_EQ(log.Contains("First Time Opening"), c.firstLaunch) << name;
        // A first launch stores 0, so a stored 1 becomes 0. Later launches write nothing: 7 stays
        // 7 and is not tidied to 0.
        EXPECT_EQ(rig.prefs().GetInt("IsFirstTime", -1), c.firstLaunch ? 0 : (c.stored ? *c.stored : -1))
            << name;
        if (c.firstLaunch) {
            // The change must already be written out, so that quitting during the notice does not
            // bring it back at the next launch.
            EXPECT_FALSE(rig.prefs().dirty()) << name << ": flushed";
        }
        EXPECT_EQ(rig.engine().scenes().activeSceneName(), c.firstLaunch ? "TestLevel" : "SelectLevel")
            << name;
    }
}

TEST(SceneLoaderTest, TheNoticeGoesOnOnceItsAnimationHasPlayed) {
    Rig rig;
    engine::GameObject& notice = rig.engine().CreateGameObject("Notice");
    engine::GameObject& go = rig.engine().CreateGameObject("FirstTimeCheck");
    auto* check = go.AddComponent<FirstTimeCheck>();
    check->objectToActivate = notice.handle();
    check->animator = engine::HandleOf(&AnimatorWith(rig, notice, "core/notice.controller.json"));
    check->animationStateName = "NoticeOut";
    check->nextSceneName = "SelectLevel";
    rig.Frames(2);
    check->PlayAnimationAndChangeScene();
    // Still here after 25 frames, 0.42 s, and gone after 35, 0.58 s, so the change waits for the
    // end of the animation and not for a fixed long delay.
    rig.Frames(25);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "TestLevel");
    rig.Frames(10);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
}

// The flag is cleared on the first launch, so a notice that cannot animate must not hold the player.
TEST(SceneLoaderTest, ANoticeThatCannotAnimateGoesOnAtOnce) {
    struct Case {
        bool animator;
        const char* state;
        const char* error;
    };
    // Three ways to be unable to animate: no animator, no state name, and a name that the
    // controller lacks. The last one can be noticed only by asking the controller.
    const Case cases[] = {{false, "NoticeOut", "Animator or animation state name not set."},
                          {true, "", "Animator or animation state name not set."},
                          {true, "Missing", "has no state 'Missing'"}};
    for (const Case& c : cases) {
        Rig rig;
        engine::LogCapture log;
        engine::GameObject& notice = rig.engine().CreateGameObject("Notice");
        engine::GameObject& go = rig.engine().CreateGameObject("FirstTimeCheck");
        auto* check = go.AddComponent<FirstTimeCheck>();
        check->objectToActivate = notice.handle();
        if (c.animator)
            check->animator = engine::HandleOf(&AnimatorWith(rig, notice, "core/notice.controller.json"));
        check->animationStateName = c.state;
        rig.Frames(1);
        check->PlayAnimationAndChangeScene();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.state;
        // No next scene was set, so the component's own default is requested. It is pending
        // without another frame, so nothing was waited for.
        EXPECT_EQ(rig.PendingScene(), "AttentionPlease") << c.state;
    }
}

TEST(SceneLoaderTest, TheDisclaimerAdvancesOnceByThePauseButtonOrAfterTenSeconds) {
    enum class By { Key, Touch, Timer };
    for (const By by : {By::Key, By::Touch, By::Timer}) {
        Rig rig;
        rig.engine().scenes().SetBuildList({"TestLevel", "SelectLevel"});
        // Slow enough that this screen is still there when its timer runs out.
        FadeInOutScene& loader = rig.Loader(5.0f);
        engine::GameObject& go = rig.engine().CreateGameObject("Disclaimer");
        go.AddComponent<engine::AudioSource>()->clip = Tone(1.0f);
        go.AddComponent<SceneChangerButtonDelay>();
        auto& input = rig.engine().Module<engine::InputSystem>();
        // The screen listens for the action "Pause", which has no key until it is bound here. A
        // touch works without a binding.
        input.buttons().Define("Pause", {"<Keyboard>/escape"});
        // Three seconds without input must not start anything.
        rig.Frames(180);
        EXPECT_FALSE(loader.fadingIn);
        if (by == By::Key) input.Press("<Keyboard>/escape");
        if (by == By::Touch) input.TouchDown(1, {100, 100});
        rig.Frames(1);
        const std::string name = std::to_string(static_cast<int>(by));
        EXPECT_EQ(loader.fadingIn, by != By::Timer) << name;
        // The sound belongs to the player's own action. The timer has not run out yet at this
        // point, so in that case nothing is playing.
        EXPECT_EQ(go.GetComponent<engine::AudioSource>()->isPlaying(), by != By::Timer) << name;
        // Both are released whatever was pressed, so no held input reaches the rest of the wait.
        input.Release("<Keyboard>/escape");
        input.TouchUp(1, {100, 100});
        // 602 frames in all are 10.03 s. A press at 3 s has its 5 s fade finished at 8 s and is
        // then held black until 13 s, so the alpha is 1. The timer's fade is only some 0.03 s old,
        // so its alpha is about 0.01.
        rig.Frames(421);
        // At 10 s: a second advance would start the fade again from transparent.
        EXPECT_TRUE(loader.fadingIn) << name;
        if (by != By::Timer) {
            EXPECT_FLOAT_EQ(CoverAlpha(loader), 1.0f) << name;
        } else {
            EXPECT_LT(CoverAlpha(loader), 0.1f) << name;
        }
    }
}

TEST(SceneLoaderTest, TheLivesLabelsShowTheCountBeforeAndAfterTheDeath) {
    struct Case {
        int lives;
        std::string oldText, newText, timeline;
    };
    // The count has already been lowered when this screen opens, so the old label shows one more
    // than is stored: 2 gives "3" and "2". A stored count of 1 selects the timeline for the last
    // life.
    for (const Case& c :
         {Case{2, "3", "2", "core/lives.timeline.json"}, Case{1, "2", "1", "core/last_life.timeline.json"}}) {
        Rig rig;
        // Set before the load, because the labels are filled in when the scene's components start.
        GlobalVariables::lives = c.lives;
        ASSERT_TRUE(rig.engine().LoadSceneNow("scenes/CoreLives.json"));
        rig.Frames(1);
        engine::GameObject* old = rig.engine().Find("OldLives");
        engine::GameObject* now = rig.engine().Find("NewLives");
        ASSERT_TRUE(old && now);
        EXPECT_EQ(old->GetComponent<engine::Text>()->text, c.oldText);
        EXPECT_EQ(now->GetComponent<engine::Text>()->text, c.newText);
        auto* player = old->GetComponent<engine::TimelinePlayer>();
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(player->playableAsset, rig.engine().assets().Load<engine::TimelineAsset>(c.timeline));
        // Only the old label schedules the return to the level. If both did, it would be requested
        // twice.
        EXPECT_TRUE(old->GetComponent<LivesCounter>()->IsInvoking("GoBackToLevel"));
        EXPECT_FALSE(now->GetComponent<LivesCounter>()->IsInvoking());
    }
}

TEST(SceneLoaderTest, WithoutATimelineTheLivesScreenGoesBackAfterTwoSeconds) {
    Rig rig;
    auto record = std::make_shared<LevelInfo>();
    // The way back is taken from the current level record, so it must be in place before the delay
    // ends.
    record->levelScene = "SelectLevel";
    GlobalVariables::levelInfo = record;
    engine::GameObject& go = rig.engine().CreateGameObject("OldLives");
    go.AddComponent<engine::Text>();
    go.AddComponent<LivesCounter>()->oldNumber = true;
    // 119 frames are 1.98 s and 122 are 2.03 s, on either side of the two seconds.
    rig.Frames(119);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "TestLevel");
    rig.Frames(3);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
}

// The subscription owns the level's name, not the lives screen, which is gone by the time the level loads.
TEST(SceneLoaderTest, TheMusicPlaysOnWhenTheLevelHasLoadedAndOnlyThen) {
    Rig rig;
    engine::GameObject& music = rig.engine().CreateGameObject("LevelMusic");
    music.SetTag("GameMusic");
    // Kept across loads, so the same source can be examined after each one. It also loops a 30 s
    // clip, so it cannot stop by itself.
    rig.engine().DontDestroyOnLoad(music);
    auto* source = music.AddComponent<engine::AudioSource>();
    source->clip = Tone(30.0f);
    source->loop = true;
    source->Play();
    engine::GameObject& screen = rig.engine().CreateGameObject("OldLives");
    auto* counter = screen.AddComponent<LivesCounter>();
    rig.Frames(1);
    counter->PauseGameMusic();
    EXPECT_TRUE(source->isPaused());
    LivesCounter::ResumeMusicWhenLoaded(rig.engine(), "CoreLives");

    engine::LogCapture log;
    ASSERT_TRUE(rig.engine().LoadSceneNow("scenes/SelectLevel.json"));
    // A load of some other scene neither resumes the music nor uses up the subscription, which
    // still answers to the next load.
    EXPECT_TRUE(source->isPaused()) << "another scene";
    ASSERT_TRUE(rig.engine().LoadSceneNow("scenes/CoreLives.json"));
    EXPECT_FALSE(source->isPaused());
    EXPECT_TRUE(log.Contains("Scene CoreLives loaded. Resuming music."));
    // Paused again by hand to show that the subscription fired once: a second load of the same
    // scene leaves it paused.
    source->Pause();
    ASSERT_TRUE(rig.engine().LoadSceneNow("scenes/CoreLives.json"));
    EXPECT_TRUE(source->isPaused()) << "the subscription ended";
}
