/*
 * Drives GameManager's pause behaviour end to end and checks what a player would notice: time
 * scale, music volume, visible pages, selected button, stopwatch and cursor. Most menu tests build
 * a Rig, let PauseLevel load the pause scene, then call pause, page and resume methods in
 * sequence. Much of the state under test lives in statics such as GameManager::isPaused and
 * GlobalVariables, so a test sets the globals it needs after the level is up, except for the level
 * record. The last tests build objects by hand and exercise the list of pauseable objects, which
 * they join and leave as frames run.
 */
#include "CoreTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/core/PauseableObject.hpp"
#include "game/physics/ObjectPhysics.hpp"

using namespace game;
using coretest::Rig;

namespace {

// The level of the pause tests: pages, buttons, the level music (0.8) and an area's music (0.5).
struct PauseLevel {
    // gtest's fatal assertions cannot be used in a constructor, so a failed load or a null manager
    // is recorded here and the test body still runs.
    explicit PauseLevel(Rig& r) : rig(r) {
        EXPECT_TRUE(rig.engine().LoadSceneNow("scenes/CorePause.json"));
        // A frame passes before the singleton is read, so the scene's objects have had their
        // start-up turn.
        rig.Frames(1);
        gm = GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        music = rig.engine().Find("LevelMusic")->GetComponent<engine::AudioSource>();
        area = rig.engine().Find("AreaMusic")->GetComponent<engine::AudioSource>();
    }
    // Reads the object's own active flag, not its parents', which is how MainPauseMenu can count
    // as shown while PauseMenu is hidden. The first object with the name decides. An unknown name
    // gives false, just like a hidden page, so spell names as the scene does.
    bool Shown(const char* name) const {
        for (const auto& go : rig.engine().objects())
            if (go->name() == name) return go->activeSelf();
        return false;
    }
    std::string Selected() const {
        const engine::GameObject* selected =
            engine::EventSystem::current(rig.engine())->currentSelectedGameObject();
        // With nothing selected this gives an empty string, so a comparison with a button name
        // fails with a readable message instead of following a null pointer.
        return selected ? selected->name() : "";
    }
    // Held by reference, so the Rig must be declared before the PauseLevel in each test and
    // outlive it. The pointers below refer to objects of the loaded scene and are not owned.
    Rig& rig;
    GameManager* gm = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* area = nullptr;
};

// Stands in for the options scene's own manager, reached by its registered name.
class OptionsProbe : public engine::Component {
  public:
    // Publishes both hooks under their names, so they can be called by string without the caller
    // knowing this class. The counters then show how often each one ran.
    static void Reflect(engine::TypeBuilder<OptionsProbe>& t) {
        t.Method("OnPause", &OptionsProbe::OnPause);
        t.Method("OnResume", &OptionsProbe::OnResume);
    }
    void OnPause() { ++pauses; }
    void OnResume() { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

}  // namespace

TEST(PauseMenuTest, PausingStopsTimeLowersTheMusicAndShowsTheMainPage) {
    Rig rig;
    PauseLevel level(rig);
    // Started by hand so that finding it stopped after PauseGame proves the pause stopped it.
    GlobalVariables::speedrunTimer.Start();
    level.gm->PauseGame();
    EXPECT_TRUE(GameManager::isPaused);
    EXPECT_EQ(rig.engine().time().timeScale(), 0.0f);
    EXPECT_FALSE(GlobalVariables::speedrunTimer.IsRunning());
    // The pause plays the music at a quarter of its volume: 0.8 / 4 = 0.2.
    EXPECT_FLOAT_EQ(level.music->volume, 0.2f);
    EXPECT_TRUE(rig.engine().display().cursorVisible());
    EXPECT_TRUE(level.Shown("PauseMenu"));
    EXPECT_TRUE(level.Shown("MainPauseMenu"));
    EXPECT_FALSE(level.Shown("ResetPopUp"));
    EXPECT_FALSE(level.Shown("OptionsPauseMenu"));
    EXPECT_EQ(level.Selected(), "Resume");

    level.gm->OpenOptionsMenu();
    EXPECT_FALSE(level.Shown("MainPauseMenu"));
    EXPECT_TRUE(level.Shown("OptionsPauseMenu"));
    EXPECT_EQ(level.Selected(), "MasterSlider");
    level.gm->GoToMainPauseMenu();
    EXPECT_TRUE(level.Shown("MainPauseMenu"));
    // Coming back selects the button that led to the options page, not Resume, which is what a
    // fresh pause selects.
    EXPECT_EQ(level.Selected(), "Options");

    level.gm->ResumeGame();
    EXPECT_FALSE(GameManager::isPaused);
    EXPECT_EQ(rig.engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(GlobalVariables::speedrunTimer.IsRunning());
    EXPECT_FLOAT_EQ(level.music->volume, 0.8f);
    EXPECT_FALSE(rig.engine().display().cursorVisible());
    EXPECT_FALSE(level.Shown("PauseMenu"));
    // The main page keeps its own active flag although the menu around it is hidden, so the next
    // pause opens on it and not on the page last visited.
    EXPECT_TRUE(level.Shown("MainPauseMenu")) << "ready for the next pause";
}

TEST(PauseMenuTest, ResumeHidesEveryExtraPage) {
    Rig rig;
    PauseLevel level(rig);
    level.gm->PauseGame();
    // The extra pages are switched on directly, so ResumeGame has to hide pages that no menu call
    // opened.
    for (const auto& go : rig.engine().objects())
        if (go->name() == "ExtraPage") go->SetActive(true);
    level.gm->GoToResetPopUp();
    EXPECT_TRUE(level.Shown("ResetPopUp"));
    EXPECT_EQ(level.Selected(), "FromBeginning");
    level.gm->ResumeGame();
    EXPECT_FALSE(level.Shown("ExtraPage"));
    EXPECT_FALSE(level.Shown("ResetPopUp"));
}

TEST(PauseMenuTest, TheStopwatchRunsOnResumeOnlyWhileTheTimerIsNotHeld) {
    for (const bool held : {false, true}) {
        Rig rig;
        PauseLevel level(rig);
        // PauseGame stops the stopwatch, so what is read at the end is the work of ResumeGame:
        // running when stopTimer is false, still stopped when it is true.
        level.gm->stopTimer = held;
        level.gm->PauseGame();
        level.gm->ResumeGame();
        EXPECT_EQ(GlobalVariables::speedrunTimer.IsRunning(), !held) << held;
    }
}

// A second pause must not take the lowered volume for the one to give back; a resume without a pause
// gives nothing back; the volume goes back to the music it was taken from.
TEST(PauseMenuTest, TheMusicVolumeComesBackOnceAndToTheMusicItWasTakenFrom) {
    {
        Rig rig;
        PauseLevel level(rig);
        level.gm->PauseGame();
        // If this call stored the current volume again, it would store 0.2 and the resume would
        // leave the music there. If it lowered the volume again, the music would drop to 0.05.
        level.gm->PauseGame();
        EXPECT_FLOAT_EQ(level.music->volume, 0.2f);
        level.gm->ResumeGame();
        EXPECT_FLOAT_EQ(level.music->volume, 0.8f);
        // The stored volume was used up by the first resume, so this one must change nothing.
        level.gm->ResumeGame();
        EXPECT_FLOAT_EQ(level.music->volume, 0.8f);
    }
    {
        Rig rig;
        PauseLevel level(rig);
        level.gm->ResumeGame();
        EXPECT_FLOAT_EQ(level.music->volume, 0.8f);
    }
    {
        Rig rig;
        PauseLevel level(rig);
        // From here the area's music is the one a pause lowers: 0.5 / 4 = 0.125, while the level
        // music stays at 0.8.
        level.gm->OverrideMusic(&level.area->gameObject());
        level.gm->PauseGame();
        EXPECT_FLOAT_EQ(level.area->volume, 0.125f);
        EXPECT_FLOAT_EQ(level.music->volume, 0.8f);
        // A restart also ends the pause, and it brings the level music back. The stored 0.5 must
        // still go to the area's music: giving it to the level music would leave that at 0.5 and
        // the area at 0.125.
        level.gm->RestartLevelFromCheckpoint();
        EXPECT_FLOAT_EQ(level.music->volume, 0.8f);
        EXPECT_FLOAT_EQ(level.area->volume, 0.5f);
        EXPECT_FALSE(level.music->mute);
    }
}

TEST(PauseMenuTest, RestartAsksOnlyWhileACheckpointIsActive) {
    // -1 stands for no active checkpoint.
    for (const int checkpoint : {-1, 1}) {
        Rig rig;
        PauseLevel level(rig);
        // Set after the level has loaded, so loading cannot overwrite it.
        GlobalVariables::checkpoint = checkpoint;
        level.gm->PauseGame();
        level.gm->Restart();
        // With checkpoint 1, Restart opens the pop-up, stays paused and requests no scene. With -1
        // there is nothing to choose between, so the scene is requested at once and the pause
        // ends.
        const bool asks = checkpoint != -1;
        EXPECT_EQ(level.Shown("ResetPopUp"), asks) << checkpoint;
        EXPECT_EQ(rig.PendingScene().has_value(), !asks) << checkpoint;
        EXPECT_EQ(GameManager::isPaused, asks) << checkpoint;
        if (asks) {
            EXPECT_EQ(level.Selected(), "FromBeginning");
            // Closing the pop-up puts the selection back on the button that opened it.
            level.gm->GoToMainMenufromReset();
            EXPECT_FALSE(level.Shown("ResetPopUp"));
            EXPECT_EQ(level.Selected(), "Restart");
        }
    }
}

TEST(PauseMenuTest, RestartsFromTheBeginningOrFromTheCheckpoint) {
    for (const bool fromBeginning : {true, false}) {
        Rig rig;
        auto record = std::make_shared<LevelInfo>();
        record->levelID = "test";
        record->levelScene = "CorePause";
        record->lives = 5;
        // The record has to be in place before PauseLevel loads the scene, so the manager finds it
        // from its first frame. Its 5 lives are what a fresh start hands out.
        GlobalVariables::levelInfo = record;
        PauseLevel level(rig);
        GlobalVariables::score = 2500;
        GlobalVariables::lives = 2;
        GlobalVariables::checkpoint = 0;
        // Writes the SavedLevel key, so the check below can tell a restart that discards the saved
        // run from one that keeps it.
        level.gm->SaveProgress();
        level.gm->PauseGame();
        if (fromBeginning)
            level.gm->RestartLevelFromBeginning();
        else
            level.gm->RestartLevelFromCheckpoint();
        // The pending scene is optional, and an empty one compares unequal to the name, so this
        // also proves that a load was requested.
        EXPECT_EQ(rig.PendingScene(), "CorePause");
        EXPECT_FALSE(GameManager::isPaused);
        EXPECT_EQ(rig.engine().time().timeScale(), 1.0f);
        // From the beginning, the run is reset to score 0, 5 lives and checkpoint -1. From the
        // checkpoint, 2500, 2 and 0 survive unchanged.
        EXPECT_EQ(GlobalVariables::score, fromBeginning ? 0 : 2500);
        EXPECT_EQ(GlobalVariables::lives, fromBeginning ? 5 : 2);
        EXPECT_EQ(GlobalVariables::checkpoint, fromBeginning ? -1 : 0);
        EXPECT_EQ(rig.prefs().HasKey("SavedLevel"), !fromBeginning);
        EXPECT_EQ(GlobalVariables::speedrunTimer.IsRunning(), !fromBeginning);
    }
}

TEST(PauseMenuTest, QuittingKeepsTheSavedRunAndHeadsForTheLevelSelect) {
    Rig rig;
    FadeInOutScene& loader = rig.Loader(0.2f);
    PauseLevel level(rig);
    GlobalVariables::checkpoint = 0;
    level.gm->SaveProgress();
    level.gm->PauseGame();
    level.gm->QuitLevel();
    // No unsaved changes are left, so the saved run is already written out before the scene
    // changes.
    EXPECT_FALSE(rig.prefs().dirty()) << "flushed";
    EXPECT_FALSE(GameManager::isPaused);
    EXPECT_FALSE(GameManager::IsPauseable());
    EXPECT_TRUE(loader.fadingIn);
    EXPECT_TRUE(rig.engine().display().cursorVisible());
    level.gm->TogglePauseGame();
    EXPECT_FALSE(GameManager::isPaused) << "the pause key is inert while leaving";
    // The music objects are gone one frame after quitting, ahead of the scene change.
    rig.Frames(1);
    EXPECT_EQ(rig.engine().FindGameObjectsWithTag("GameMusic").size(), 0u);
    // Enough frames for the fade to finish and the level select to become the active scene.
    rig.Frames(30);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
    EXPECT_TRUE(rig.prefs().HasKey("SavedLevel"));
}

TEST(PauseMenuTest, ThePauseKeyIsInertAfterAGameOver) {
    Rig rig;
    PauseLevel level(rig);
    GlobalVariables::lives = 1;
    // Takes the last life, which puts the manager in the game over state.
    level.gm->DecrementLives();
    auto& input = rig.engine().Module<engine::InputSystem>();
    // Goes through the input system instead of calling TogglePauseGame, so the route from the key
    // to the manager is covered as well.
    input.Press("<Keyboard>/escape");
    rig.Frames(1);
    EXPECT_FALSE(GameManager::isPaused);
    EXPECT_FALSE(level.Shown("PauseMenu"));
}

TEST(PauseMenuTest, TheOptionsSceneUsesItsOwnHooksInsteadOfThePages) {
    Rig rig;
    // The manager finds its companion by this registered name, so the probe is put in the place of
    // the real class.
    rig.engine().registry().Register<OptionsProbe>("OptionsGameManager");
    engine::GameObject& menu = rig.engine().CreateGameObject("PauseMenu");
    menu.SetActive(false);
    engine::GameObject& go = rig.engine().CreateGameObject("GameManager");
    auto* probe = go.AddComponent<OptionsProbe>();
    auto* gm = go.AddComponent<GameManager>();
    // Both fields must be set before the first frame, because the manager pauses during that frame
    // and by then has to know which kind of level it is in.
    gm->isOptionsMenuLevel = true;
    gm->pausemenu = menu.handle();
    rig.Frames(1);
    EXPECT_TRUE(GameManager::isPaused) << "paused from the first frame";
    EXPECT_EQ(probe->pauses, 1);
    gm->ResumeGame();
    EXPECT_EQ(probe->resumes, 1);
    // The menu was hidden from the start, and the hooks do the work here, so it must not have been
    // left visible.
    EXPECT_FALSE(menu.activeSelf());
}

// --- the pauseable registry ---

TEST(PauseMenuTest, PauseableObjectsFreezeAndResumeWithOrWithoutTheirAnimation) {
    using Movement = ObjectPhysics::ObjectMovement;
    struct Case {
        bool dontPause, resumeStopped;
        bool animatingWhilePaused, animatingAfterResume;
    };
    // The rows cover all four flag combinations. An animator that is exempt from the pause stays
    // on throughout, whatever the second flag says.
    const Case cases[] = {{false, false, false, true},
                          {true, false, true, true},
                          {false, true, false, false},
                          {true, true, true, true}};
    for (const Case& c : cases) {
        Rig rig;
        GameManager& gm = rig.Manager();
        engine::GameObject& enemy = rig.engine().CreateGameObject("Enemy");
        auto* body = enemy.AddComponent<ObjectPhysics>();
        body->movement = Movement::bouncing;
        auto* animator = enemy.AddComponent<engine::Animator>();
        auto* pauseable = enemy.AddComponent<PauseableObject>();
        pauseable->dontPauseObjectAnimator = c.dontPause;
        // When this flag is set, an animator that the pause switched off stays off after the
        // resume, as in the third row. The movement comes back in every row.
        pauseable->resumeObjectAnimator = c.resumeStopped;
        rig.Frames(1);
        // The object joins the manager's list during the first frame. Without that, the calls
        // below would have nothing to act on.
        ASSERT_EQ(gm.pauseableObjects.size(), 1u);
        const std::string name = std::to_string(c.dontPause) + "/" + std::to_string(c.resumeStopped);
        gm.PausePauseableObjects();
        EXPECT_EQ(body->movement, Movement::still) << name;
        EXPECT_EQ(animator->enabled(), c.animatingWhilePaused) << name;
        gm.ResumePauseableObjects();
        // The pause overwrote the movement with still, so the original mode must have been
        // remembered for this to hold.
        EXPECT_EQ(body->movement, Movement::bouncing) << name;
        EXPECT_EQ(animator->enabled(), c.animatingAfterResume) << name;
    }
}

TEST(PauseMenuTest, FallingStraightDownClearsTheMasksAndTheSpeed) {
    Rig rig;
    GameManager& gm = rig.Manager();
    engine::GameObject& enemy = rig.engine().CreateGameObject("Enemy");
    auto* body = enemy.AddComponent<ObjectPhysics>();
    // The masks, the velocity and the movement all start away from the values expected below, so
    // each check proves a change.
    body->floorMask = engine::LayerMask(8);
    body->wallMask = engine::LayerMask(8);
    body->velocity = {2.0f, 3.0f};
    body->movement = ObjectPhysics::ObjectMovement::still;
    enemy.AddComponent<PauseableObject>();
    rig.Frames(1);
    gm.FallPauseableObjects();
    EXPECT_EQ(body->floorMask.value, 0u);
    EXPECT_EQ(body->wallMask.value, 0u);
    EXPECT_EQ(body->velocity, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(body->movement, ObjectPhysics::ObjectMovement::sliding);
}

TEST(PauseMenuTest, APauseableObjectWithoutAManagerStaysOutAndOneThatGoesLeaves) {
    {
        Rig rig;
        engine::LogCapture log;
        // No manager exists in this rig, so the component reports the missing instance and the
        // frame still completes.
        rig.engine().CreateGameObject("Enemy").AddComponent<PauseableObject>();
        rig.Frames(1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameManager.Instance is null!"));
    }
    Rig rig;
    GameManager& gm = rig.Manager();
    engine::GameObject& first = rig.engine().CreateGameObject("First");
    first.AddComponent<ObjectPhysics>();
    first.AddComponent<PauseableObject>();
    engine::GameObject& second = rig.engine().CreateGameObject("Second");
    second.AddComponent<ObjectPhysics>();
    auto* kept = second.AddComponent<PauseableObject>();
    rig.Frames(1);
    ASSERT_EQ(gm.pauseableObjects.size(), 2u);
    rig.engine().Destroy(first);
    // The entry is gone from the list after the frame that follows Destroy.
    rig.Frames(1);
    ASSERT_EQ(gm.pauseableObjects.size(), 1u);
    // Compares identity and not just the count, since removing the wrong entry would also leave
    // one.
    EXPECT_EQ(gm.pauseableObjects[0].get(), kept);
}
