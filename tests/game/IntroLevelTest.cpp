/*
 * Drives the intro card that is shown before a level and checks its pictures, its slides, its wait
 * and its request for the level. CardRig puts a level record into the game-wide state and builds
 * the card on an inactive object; a test adjusts the record, targets or key state and then calls
 * Show(), which starts the card. From there the card fills in its display, slides the targets if
 * the level has moves, waits, and asks the fading loader for the level. The wait ends by itself or
 * by a key or touch. Step counts assume sixty frames a second.
 */
#include "CoreTestSupport.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/IntroLevel.hpp"

using namespace game;
using coretest::Rig;

namespace {

// An intro card built in code for a level in the game-wide state, with a fading loader that is idle.
class CardRig : public Rig {
  public:
    // The loader reference comes from the base rig, which is complete before this initializer
    // runs. The level record is stored globally before the card exists, so the card finds it when
    // it starts.
    explicit CardRig(PimboMoves moves = PimboMoves::None, int levelLives = 5) : loader(Loader(0.2f)) {
        auto info = std::make_shared<LevelInfo>();
        info->levelID = "A";
        info->levelScene = "CoreLevel";
        info->lives = levelLives;
        info->pimboMoves = moves;
        info->xImage = coretest::TestSprite();
        // The same record as the global one, so a change made through it before Show() reaches the
        // card.
        record = info;
        GlobalVariables::levelInfo = info;
        GlobalVariables::lives = levelLives;
        engine::GameObject& go = engine().CreateGameObject("Card");
        engine::RectTransform::Ensure(go);
        // Must come before AddComponent: it holds back the card's start-up until the references
        // below are filled in and the test calls Show().
        go.SetActive(false);
        card = go.AddComponent<IntroLevel>();
        card->normalPimboObject = Part("Normal");
        card->tinyPimboObject = Part("Tiny");
        card->vintroPimboObject = Part("Vintro");
        card->capeMove = Part("Cape");
        card->spinMove = Part("Spin");
        card->wallJumpMove = Part("WallJump");
        card->groundPoundMove = Part("GroundPound");
        card->crawlMove = Part("Crawl");
        card->conditionTextBox = Part("ConditionBox");
        card->livesText = engine::HandleOf(engine().CreateGameObject("Lives").AddComponent<engine::Text>());
        card->conditionText =
            engine::HandleOf(engine().CreateGameObject("Condition").AddComponent<engine::Text>());
        card->infiniteImage =
            engine::HandleOf(engine().CreateGameObject("Infinite").AddComponent<engine::Image>());
        card->xImage = engine::HandleOf(engine().CreateGameObject("X").AddComponent<engine::Image>());
        // With a one-second delay and a one-second move, slides are finished after about 120
        // frames.
        card->moveDuration = 1.0f;
        card->delayBeforeMove = 1.0f;
    }

    // Describes a slide to (100, 50). Passing false for the last argument ties the slide to the
    // condition text: without such a text the card drops it.
    IntroLevel::TargetData Target(const std::string& name, bool withoutCondition = true) {
        engine::GameObject& go = engine().CreateGameObject(name);
        IntroLevel::TargetData data;
        data.target = engine::HandleOf(&engine::RectTransform::Ensure(go));
        data.targetPosition = {100, 50, 0};
        data.shouldMoveIfNoConditionText = withoutCondition;
        return data;
    }

    // Call it last, after the targets, the record and the globals are set, because the card reads
    // them as it starts.
    void Show() { card->gameObject().SetActive(true); }
    // The key stays down until the call with false, so a press needs a later release before it can
    // be new again.
    void Key(bool down) {
        auto& input = engine().Module<engine::InputSystem>();
        down ? input.Press("<Keyboard>/space") : input.Release("<Keyboard>/space");
    }
    // Both parts are needed. The loader also fades when the card goes back to the level select,
    // and there the card's own flag tells the two apart.
    bool LevelRequested() const { return card->startedTransition && loader.fadingIn; }

    FadeInOutScene& loader;
    IntroLevel* card = nullptr;
    std::shared_ptr<LevelInfo> record;

  private:
    // The parts are created active, so the card has to switch off those that do not apply.
    engine::Handle<engine::GameObject> Part(const std::string& name) {
        return engine().CreateGameObject(name).handle();
    }
};

}  // namespace

TEST(IntroLevelTest, TheCardShowsTheFormTheMovesAndTheRunsLives) {
    struct Case {
        PimboType type;
        PimboMoves moves;
        bool infinite;
        std::vector<bool> figures;  // normal, tiny, vintro
        std::vector<bool> icons;    // cape, spin, wall jump, ground pound, crawl
    };
    // The value 31 sets the five lowest bits, and the row expects the five icons to show. A form
    // of None shows no figure, yet leaves the icons unaffected.
    const Case cases[] = {
        {PimboType::Normal, PimboMoves::Cape | PimboMoves::Spin, false, {1, 0, 0}, {1, 1, 0, 0, 0}},
        {PimboType::Tiny, PimboMoves::WallJump | PimboMoves::Crawl, true, {0, 1, 0}, {0, 0, 1, 0, 1}},
        {PimboType::None, static_cast<PimboMoves>(31), false, {0, 0, 0}, {1, 1, 1, 1, 1}},
        {PimboType::Vintro, PimboMoves::GroundPound, false, {0, 0, 1}, {0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        // A new rig for each row, so no active flag carries over from the row before.
        CardRig rig(c.moves);
        rig.record->pimboType = c.type;
        GlobalVariables::infiniteLivesMode = c.infinite;
        GlobalVariables::lives = 2;  // a resumed run on a level of 5
        rig.card->targetDataList = {rig.Target("Figure")};
        rig.Show();
        rig.Frames(1);
        const IntroLevel& card = *rig.card;
        const std::vector<bool> figures = {card.normalPimboObject->activeSelf(),
                                           card.tinyPimboObject->activeSelf(),
                                           card.vintroPimboObject->activeSelf()};
        const std::vector<bool> icons = {card.capeMove->activeSelf(), card.spinMove->activeSelf(),
                                         card.wallJumpMove->activeSelf(), card.groundPoundMove->activeSelf(),
                                         card.crawlMove->activeSelf()};
        EXPECT_EQ(figures, c.figures) << static_cast<int>(c.type);
        EXPECT_EQ(icons, c.icons) << static_cast<int>(c.moves);
        EXPECT_EQ(card.infiniteImage->gameObject().activeSelf(), c.infinite);
        EXPECT_EQ(card.livesText->gameObject().activeSelf(), !c.infinite);
        // In infinite mode the label is hidden, so its text is of no interest.
        if (!c.infinite) {
            EXPECT_EQ(card.livesText->text, "2") << "the run's lives, not the level's";
        }
        EXPECT_EQ(card.xImage->sprite, rig.record->xImage);
    }
}

TEST(IntroLevelTest, WithoutMovesTheCardWaitsFiveSecondsThenFadesIntoTheLevel) {
    CardRig rig;
    engine::LogCapture log;
    rig.Show();
    rig.Frames(1);
    EXPECT_TRUE(log.Contains("PimboMoves is None. Skipping animations."));
    EXPECT_TRUE(rig.card->canSkip);
    // Together with the first frame this is 299 frames, about 4.98 s. The three after it bring the
    // total to 302, just past five seconds.
    rig.Frames(298);
    EXPECT_FALSE(rig.card->startedTransition) << "just before 5 s";
    rig.Frames(3);
    EXPECT_TRUE(rig.LevelRequested());
}

TEST(IntroLevelTest, SlidesComeFirstAndTheWaitBeginsOnlyWhenTheLastHasEnded) {
    CardRig rig(PimboMoves::Spin);
    engine::LogCapture log;
    // The rig has no condition text, so the middle entry is dropped and two slides remain.
    rig.card->targetDataList = {rig.Target("Figure"), rig.Target("Condition", false), rig.Target("Lives")};
    int reached = 0;
    rig.card->OnTargetReached.AddListener([&reached] { ++reached; });
    rig.Show();
    rig.Frames(1);
    EXPECT_FALSE(rig.card->canSkip);
    // The press falls in the delay before the slides. It must neither skip nor be remembered for
    // later.
    rig.Key(true);
    rig.Frames(2);
    rig.Key(false);
    rig.Frames(60);
    EXPECT_FALSE(rig.card->startedTransition) << "a key while sliding does nothing";
    // The total is now 133 frames, about 2.2 s. That covers the delay and one move but not two in
    // a row, so the slides run side by side.
    rig.Frames(70);
    // The event is raised once for the whole set, while the log has a line for each finished
    // slide.
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(log.Count("Completed moving"), 2) << "the condition's element stays without a condition";
    EXPECT_TRUE(rig.card->canSkip);
    EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(*rig.engine().Find("Figure")).anchoredPosition().x, 100.0f);
    // At most a few frames of the five-second wait have gone by, so a request now can come only
    // from the key.
    rig.Key(true);
    rig.Frames(2);
    EXPECT_TRUE(rig.LevelRequested());
    EXPECT_TRUE(log.Contains("Skip!"));
}

TEST(IntroLevelTest, AKeyHeldFromBeforeTheWaitDoesNotSkipButATouchDoes) {
    CardRig rig;
    // Pressed two frames before the card appears, so the moment of the press is over when the card
    // starts to listen.
    rig.Key(true);
    rig.Frames(2);
    rig.Show();
    // Half a second, far short of the automatic end of the wait.
    rig.Frames(30);
    EXPECT_FALSE(rig.card->startedTransition) << "held, not newly down";
    rig.engine().Module<engine::InputSystem>().TouchDown(0, {10, 10});
    rig.Frames(2);
    EXPECT_TRUE(rig.LevelRequested()) << "a touch counts while it is on the screen";
}

TEST(IntroLevelTest, TheLevelIsRequestedOnceAndASkipDuringAFadeWaitsForTheNextTry) {
    CardRig rig;
    engine::LogCapture log;
    // Shortens the automatic wait to 30 frames, so the 43 frames run below go past it while the
    // loader is still busy.
    rig.card->delayBeforeSceneTransition = 0.5f;
    rig.loader.transitioning = true;  // still fading into the card
    rig.Show();
    rig.Frames(2);
    // The skip is refused, and the card must not mark the transition as started, or it would never
    // try again.
    rig.Key(true);
    rig.Frames(1);
    rig.Key(false);
    EXPECT_FALSE(rig.card->startedTransition);
    EXPECT_TRUE(log.Contains("Scene transition already in progress"));
    rig.Frames(40);
    EXPECT_FALSE(rig.card->startedTransition) << "the wait is over, the loader still busy";
    rig.loader.transitioning = false;
    rig.Frames(2);
    EXPECT_TRUE(rig.LevelRequested()) << "tried again once the loader was free";
    // Emptied so that the search below sees new messages only. The direct call and the key press
    // both come after the request and must not reach the busy loader again.
    log.Clear();
    rig.card->startTransition();
    rig.Key(true);
    rig.Frames(2);
    EXPECT_FALSE(log.Contains("Scene transition already in progress")) << "once only";
}

TEST(IntroLevelTest, ConditionTextShowsItsBoxAndWithoutOneItsSlidesAreDropped) {
    {
        // The inner block destroys this rig before the second one is built, as both write the same
        // global state. Moves are given because a level without them skips the slides altogether.
        CardRig rig(PimboMoves::Cape);
        // The entry name is ConditionLevel_ followed by the level's id, here A.
        rig.engine().localization().Set("en", "Game Text", "ConditionLevel_A", "Collect 50 coins");
        rig.card->targetDataList = {rig.Target("Condition", false)};
        rig.Show();
        rig.Frames(1);
        EXPECT_TRUE(rig.card->conditionTextBox->activeSelf());
        EXPECT_EQ(rig.card->conditionText->text, "Collect 50 coins");
        EXPECT_FALSE(rig.card->canSkip) << "sliding";
        engine::LogCapture log;
        rig.engine().localization().AddLocale("fr", "Français");
        rig.engine().localization().Set("fr", "Game Text", "ConditionLevel_A", "Ramasse 50 pièces");
        // The text is compared without running a frame, so the card must respond to the language
        // change itself and not poll for it.
        rig.engine().localization().SelectLocale("fr");
        EXPECT_EQ(rig.card->conditionText->text, "Ramasse 50 pièces") << "read again in the new language";
        EXPECT_TRUE(log.Contains("Locale changed to: fr"));
    }
    CardRig rig(PimboMoves::Cape);
    engine::LogCapture log;
    rig.engine().localization().Set("en", "Game Text", "ConditionLevel_A", "   ");
    // The sole target depends on a condition, so dropping it empties the list. The card then goes
    // straight to the wait, and canSkip is true after one frame.
    rig.card->targetDataList = {rig.Target("Condition", false)};
    rig.Show();
    rig.Frames(1);
    EXPECT_FALSE(rig.card->conditionTextBox->activeSelf()) << "white space is no condition";
    EXPECT_TRUE(log.Contains("No valid targets left to animate."));
    EXPECT_TRUE(rig.card->canSkip);
}

TEST(IntroLevelTest, MissingDataIsLoggedAndTheCardNeverReadsAMissingRecord) {
    {
        CardRig rig(PimboMoves::Cape);
        engine::LogCapture log;
        rig.Show();
        // More than six seconds, beyond the normal wait. With moves but no targets the card stops
        // at the error and does not go on to the level.
        rig.Frames(400);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No target data assigned for IntroLevel."));
        EXPECT_FALSE(rig.card->canSkip);
        EXPECT_FALSE(rig.card->startedTransition);
    }
    CardRig rig;
    // Clears the global pointer only; the rig still holds the record. The card has to notice the
    // gap as it starts.
    GlobalVariables::levelInfo.reset();
    engine::LogCapture log;
    rig.Show();
    rig.Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No level info found!"));
    EXPECT_TRUE(rig.loader.fadingIn) << "back to the level select";
    // One second leaves the short fade ample time to finish and the other scene to become active.
    rig.Frames(60);
    EXPECT_EQ(rig.engine().scenes().activeSceneName(), "SelectLevel");
}
