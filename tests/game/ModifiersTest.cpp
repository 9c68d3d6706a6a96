/*
 * Checks how the modifiers panel turns three toggles into stored keys and static game flags, and
 * how it asks first when a saved run would be lost. A test builds a ModifiersRig, writes the
 * stored keys and then calls Open, because the set-up reads those keys. After that a toggle change
 * takes effect at once or, when SavedLevel is stored, waits in the decision window for confirm or
 * cancel. The tests then compare flags, keys, toggles, windows and selection with what the answer
 * should leave.
 */
#include "CoreTestSupport.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/ui/LevelButton.hpp"
#include "game/ui/LevelSelectionManager.hpp"
#include "game/ui/ModifiersSettings.hpp"

using namespace game;
using coretest::Rig;

namespace {

// The modifiers panel built in code, with its confirmation window, on a level select with one level.
class ModifiersRig : public Rig {
  public:
    // The panel object is switched off before its component is added, so the fields below can be
    // wired up first. The set-up waits until the object is switched on, by which time a test has
    // had the chance to write its keys.
    ModifiersRig() {
        events = engine().CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        engine().CreateGameObject("LevelSelect").AddComponent<LevelSelectionManager>();
        engine::GameObject& main = engine().CreateGameObject("Main");
        engine::GameObject& window = engine().CreateGameObject("Window");
        window.SetActive(false);
        engine::GameObject& panelObject = engine().CreateGameObject("Modifiers");
        panelObject.SetActive(false);
        panel = panelObject.AddComponent<ModifiersSettings>();
        panel->mainCanvasGroup = engine::HandleOf(main.AddComponent<engine::CanvasGroup>());
        // The window starts inactive and its group takes no input, so a test that finds them on
        // knows that the panel did it.
        auto* decision = window.AddComponent<engine::CanvasGroup>();
        decision->interactable = false;
        decision->blocksRaycasts = false;
        panel->decisionCanvasGroup = engine::HandleOf(decision);
        panel->decisionWindow = window.handle();
        panel->confirmDeleteButton = engine::HandleOf(Widget<engine::Button>("Confirm", &window));
        panel->cancelDeleteButton = engine::HandleOf(Widget<engine::Button>("Cancel", &window));
        panel->infiniteLivesToggle = engine::HandleOf(Widget<engine::Toggle>("InfiniteLives", &main));
        panel->checkpointsToggle = engine::HandleOf(Widget<engine::Toggle>("Checkpoints", &main));
        panel->timeLimitToggle = engine::HandleOf(Widget<engine::Toggle>("TimeLimit", &main));
        panel->infiniteLivesImage = engine::HandleOf(Widget<engine::Image>("LivesImage", &main));
        panel->checkpointsImage = engine::HandleOf(Widget<engine::Image>("CheckpointsImage", &main));
        panel->timeLimitImage = engine::HandleOf(Widget<engine::Image>("TimeImage", &main));
        // Shared pointers compare by address, so a check of an image's sprite asks for this very
        // object and not for one that looks the same.
        on = coretest::TestSprite();
        off = coretest::TestSprite();
        panel->enableInfiniteLivesSprite = panel->enableCheckpointsSprite = panel->enableTimeLimitSprite = on;
        panel->disableInfiniteLivesSprite = panel->disableCheckpointsSprite = panel->disableTimeLimitSprite =
            off;

        // The level's ID is the value the tests store under SavedLevel, so the saved run belongs
        // to this button. The flag is a child object that the button switches on and off.
        engine::GameObject& level = engine().CreateGameObject("Level A");
        button = level.AddComponent<LevelButton>();
        auto info = std::make_shared<LevelInfo>();
        info->levelID = "A";
        info->levelScene = "A";
        button->levelInfo = info;
        engine::GameObject& flag = engine().CreateGameObject("Flag", &level.transform());
        button->checkpointFlag = flag.handle();
    }

    // Runs one frame so that the panel's set-up is done when the call returns. Keys written later
    // are not seen by that set-up.
    void Open() {
        panel->gameObject().SetActive(true);
        Frames(1);
    }

    engine::EventSystem* events = nullptr;
    ModifiersSettings* panel = nullptr;
    LevelButton* button = nullptr;
    std::shared_ptr<engine::Sprite> on;
    std::shared_ptr<engine::Sprite> off;

  private:
    // Makes a UI object with a rect transform under the parent and returns its W component.
    // Buttons and toggles get an Image first. When W is Image that step is left out, since the
    // last line adds it and the object would otherwise get two.
    template <class W>
    W* Widget(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& go = engine().CreateGameObject(name, &parent->transform());
        engine::RectTransform::Ensure(go);
        if constexpr (!std::is_same_v<W, engine::Image>) go.AddComponent<engine::Image>();
        return go.AddComponent<W>();
    }
};

}  // namespace

TEST(ModifiersTest, SetUpFollowsTheStoredKeysAndOnlyHereDoesNoTimeLimitFollowItsKey) {
    ModifiersRig rig;
    rig.prefs().SetInt("InfiniteLives", 1);
    // The value 2 tells a check for exactly 1 from a check for non-zero: the toggle, its sprite
    // and the flag must come out off.
    rig.prefs().SetInt("Checkpoints", 2);
    rig.prefs().SetInt("TimeLimit", 1);
    rig.prefs().SetString("SavedLevel", "A");
    rig.Open();
    EXPECT_TRUE(rig.panel->infiniteLivesToggle->isOn());
    EXPECT_FALSE(rig.panel->checkpointsToggle->isOn()) << "only exactly 1 is on";
    EXPECT_TRUE(rig.panel->timeLimitToggle->isOn());
    EXPECT_EQ(rig.panel->infiniteLivesImage->sprite, rig.on);
    EXPECT_EQ(rig.panel->checkpointsImage->sprite, rig.off);
    EXPECT_TRUE(GlobalVariables::infiniteLivesMode);
    EXPECT_FALSE(GlobalVariables::enableCheckpoints);
    EXPECT_TRUE(GlobalVariables::stopTimeLimit);
    EXPECT_FALSE(rig.panel->confirming()) << "the set-up asks nothing, even with a saved run";
}

// Saved run yes or no, times confirm or cancel, for each modifier.
TEST(ModifiersTest, AChangeWithASavedRunWaitsForConfirmationAndCancelPutsTheToggleBack) {
    // None is for the change without a saved run, where no question is asked and so no button is
    // pressed.
    enum class Answer { None, Confirm, Cancel };
    struct Case {
        bool savedRun;
        Answer answer;
        // expected
        bool changed;
        bool savedRunLeft;
    };
    // The changed field covers the flag, the key and the toggle together. With a saved run,
    // confirming applies the change and drops SavedLevel, while cancelling applies nothing and
    // keeps it.
    const Case cases[] = {
        {false, Answer::None, true, false},
        {true, Answer::Confirm, true, false},
        {true, Answer::Cancel, false, true},
    };
    struct Modifier {
        const char* key;
        // A pointer to member, because the toggle belongs to a panel that is built anew for each
        // case; rig.panel->*m.toggle picks it out of the current one. The flags are static, so a
        // plain pointer is enough for them.
        engine::Handle<engine::Toggle> ModifiersSettings::*toggle;
        bool* flag;
    };
    const Modifier modifiers[] = {
        {"InfiniteLives", &ModifiersSettings::infiniteLivesToggle, &GlobalVariables::infiniteLivesMode},
        {"Checkpoints", &ModifiersSettings::checkpointsToggle, &GlobalVariables::enableCheckpoints},
        {"TimeLimit", &ModifiersSettings::timeLimitToggle, &GlobalVariables::stopTimeLimit},
    };
    for (const Modifier& m : modifiers) {
        for (const Case& c : cases) {
            const std::string name = std::string(m.key) + (c.savedRun ? " with a saved run" : " without") +
                                     (c.answer == Answer::Confirm ? ", confirmed" : ", cancelled");
            // Each of the nine runs gets its own panel and toggles. The flags are static and
            // outlive a rig, so the checks below need them to be off again once Open has run.
            ModifiersRig rig;
            if (c.savedRun) {
                rig.prefs().SetString("SavedLevel", "A");
                // Zero is a real value here: HasKey looks for the key itself, so a kept key can be
                // told from a removed one.
                rig.prefs().SetInt("SavedCheckpoint", 0);
            }
            rig.Open();
            // The infinite lives toggle is selected in every run, also when another toggle is
            // changed. Finding it selected again afterwards shows that the panel restores the
            // earlier selection and does not pick the toggle that changed.
            engine::GameObject* before = &rig.panel->infiniteLivesToggle->gameObject();
            rig.events->SetSelectedGameObject(before);
            engine::Toggle& toggle = *(rig.panel->*m.toggle);
            // No frame is run between this change and the checks, so the panel has to react within
            // the call.
            toggle.SetIsOn(true);
            EXPECT_EQ(rig.panel->confirming(), c.savedRun) << name;
            if (c.savedRun) {
                EXPECT_TRUE(rig.panel->decisionWindow->activeSelf()) << name;
                EXPECT_FALSE(rig.panel->mainCanvasGroup->interactable) << name;
                EXPECT_TRUE(rig.panel->decisionCanvasGroup->interactable) << name;
                EXPECT_EQ(rig.events->currentSelectedGameObject(),
                          &rig.panel->confirmDeleteButton->gameObject());
                EXPECT_FALSE(*m.flag) << name << ": nothing changes while asking";
                EXPECT_EQ(rig.prefs().GetInt(m.key, 0), 0) << name;
            }
            // Invoking onClick also proves that the panel has connected its two buttons, which
            // calling the handlers directly would not.
            if (c.answer == Answer::Confirm) rig.panel->confirmDeleteButton->onClick.Invoke();
            if (c.answer == Answer::Cancel) rig.panel->cancelDeleteButton->onClick.Invoke();
            EXPECT_EQ(*m.flag, c.changed) << name;
            EXPECT_EQ(rig.prefs().GetInt(m.key, 0), c.changed ? 1 : 0) << name;
            EXPECT_EQ(toggle.isOn(), c.changed) << name << ": a cancel puts the toggle back";
            EXPECT_EQ(rig.prefs().HasKey("SavedLevel"), c.savedRunLeft) << name;
            EXPECT_TRUE(rig.prefs().HasKey("SavedCheckpoint") == c.savedRun) << "the other keys stay";
            EXPECT_FALSE(rig.panel->confirming());
            EXPECT_FALSE(rig.panel->decisionWindow->activeSelf()) << name;
            EXPECT_TRUE(rig.panel->mainCanvasGroup->interactable);
            if (c.savedRun) {
                EXPECT_EQ(rig.events->currentSelectedGameObject(), before) << name;
            }
        }
    }
}

TEST(ModifiersTest, AfterACancelTheNextClickAsksForARealChangeAndConfirmingHidesTheSavedRunsFlag) {
    ModifiersRig rig;
    rig.prefs().SetString("SavedLevel", "A");
    rig.prefs().SetInt("SavedCheckpoint", 0);
    rig.Open();
    // Switched on by hand, so that finding it off at the end cannot be its starting state.
    rig.button->checkpointFlag->SetActive(true);
    engine::Toggle& toggle = *rig.panel->checkpointsToggle;
    toggle.SetIsOn(true);
    rig.panel->OnCancelDeleteCheckpoint();
    ASSERT_FALSE(toggle.isOn());
    // The cancel has put the toggle back to off, so this is a real change from off to on. Had it
    // stayed on, there would be no change to ask about.
    toggle.SetIsOn(true);
    EXPECT_TRUE(rig.panel->confirming()) << "asked again, for turning checkpoints on";
    // The value held back while the question is open. It must be true, the state asked for, and
    // not the false that the cancel put back.
    EXPECT_TRUE(rig.panel->bufferedModifierValue);
    rig.panel->OnConfirmDeleteCheckpoint();
    EXPECT_TRUE(GlobalVariables::enableCheckpoints);
    EXPECT_FALSE(rig.prefs().HasKey("SavedLevel"));
    EXPECT_FALSE(rig.button->checkpointFlag->activeSelf()) << "the level buttons' flags are refreshed";
}
