/*
 * Drives the level select from stored progress to the start of a level, then the swiper that turns
 * its pages. SelectRig builds a manager and level buttons in code. A test writes prefs, adds a
 * button and runs one frame so that the button shows them, then clicks it and looks at marks,
 * texts, the pending scene and GlobalVariables, which carry the chosen level and any resumed run
 * onwards. Prefs that a button displays must therefore be written before that first frame. The
 * Swiper tests need no manager: they build a SwipeController with its pages and check where a drag
 * or a page call leaves it.
 */
#include "CoreTestSupport.hpp"
#include "engine/anim/TweenRunner.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/LevelButton.hpp"
#include "game/ui/LevelSelectionManager.hpp"
#include "game/ui/SwipeController.hpp"

using namespace game;
using coretest::Rig;

namespace {

// The default of 5 lives differs from the 2 saved lives and the fallback of 3 used further down,
// so a test can tell where a life count came from.
std::shared_ptr<LevelInfo> Record(const std::string& id, const std::string& scene = "Level", int lives = 5) {
    auto info = std::make_shared<LevelInfo>();
    info->levelID = id;
    info->levelScene = scene;
    info->lives = lives;
    info->videoYear = "2023";
    return info;
}

// A level select built in code: the manager with its labels and buttons, and level buttons with every mark.
class SelectRig : public Rig {
  public:
    SelectRig() {
        // Before "::" the name engine means the namespace, while engine() calls the rig's
        // accessor; both appear in one statement throughout this class.
        engine::GameObject& go = engine().CreateGameObject("LevelSelect");
        manager = go.AddComponent<LevelSelectionManager>();
        manager->levelNameText = engine::HandleOf(Label("Name"));
        manager->levelDescriptionText = engine::HandleOf(Label("Description"));
        manager->videoYearText = engine::HandleOf(Label("Year"));
        manager->videoLinkText = engine::HandleOf(Label("Link"));
        manager->playButton = engine::HandleOf(Widget<engine::Button>("Play"));
        manager->videoLinkButton = engine::HandleOf(Widget<engine::Button>("VideoLink"));
        // Index 0 is the coin not yet collected and index 1 the collected one, as the expected
        // coinSprite values below rely on.
        for (int i = 0; i < 2; ++i) coinSprites.push_back(coretest::TestSprite());
        // One sprite for each of the ranks 1 to 5, stored at rank - 1: a stored rank of 5 shows
        // index 4.
        for (int i = 0; i < 5; ++i) rankSprites.push_back(coretest::TestSprite());
    }

    LevelButton& Button(std::shared_ptr<const LevelInfo> info) {
        // The name is read from info here, before the pointer is moved into the button below. A
        // null info is named "?" instead of being dereferenced.
        engine::GameObject& go =
            engine().CreateGameObject("Level " + (info ? info->levelID : std::string("?")));
        auto* button = go.AddComponent<LevelButton>();
        button->levelInfo = std::move(info);
        button->selectionMark = Mark(go, "SelectionMark");
        button->completeLevelMark = Mark(go, "Completed");
        button->perfectLevelMark = Mark(go, "Perfect");
        button->checkpointFlag = Mark(go, "Flag");
        button->obtainedRank = Mark(go, "Rank");
        // RankShown reads this Image, so the rank mark needs one although the other marks do not.
        button->obtainedRank->AddComponent<engine::Image>();
        for (int i = 0; i < 3; ++i) {
            // Unlike the marks, the coins start active, so a test that finds them hidden knows the
            // button hid them.
            engine::GameObject& coin = engine().CreateGameObject("Coin", &go.transform());
            button->greenCoinListImages.push_back(engine::HandleOf(coin.AddComponent<engine::Image>()));
        }
        // Building from iterators copies the shared pointers, not the sprites, so CoinShown and
        // RankShown can recognise a sprite by comparing pointers.
        button->GreenCoinsprite = {coinSprites.begin(), coinSprites.end()};
        button->minirankTypes = {rankSprites.begin(), rankSprites.end()};
        return *button;
    }

    // The coin sprite index an image shows; -1 for none of them.
    int CoinShown(const LevelButton& b, int i) const {
        for (size_t k = 0; k < coinSprites.size(); ++k)
            if (b.greenCoinListImages[static_cast<size_t>(i)]->sprite == coinSprites[k])
                return static_cast<int>(k);
        return -1;
    }
    // Gives the index in rankSprites, which is one less than the rank, or -1 when the image holds
    // none of them. It says nothing about visibility, so check activeSelf() first.
    int RankShown(const LevelButton& b) const {
        const auto sprite = b.obtainedRank->GetComponent<engine::Image>()->sprite;
        for (size_t k = 0; k < rankSprites.size(); ++k)
            if (sprite == rankSprites[k]) return static_cast<int>(k);
        return -1;
    }

    LevelSelectionManager* manager = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> coinSprites;
    std::vector<std::shared_ptr<engine::Sprite>> rankSprites;

  private:
    engine::Handle<engine::GameObject> Mark(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& mark = engine().CreateGameObject(name, &parent.transform());
        // Marks start hidden, so one found showing was switched on by the code under test.
        mark.SetActive(false);
        return mark.handle();
    }
    engine::Text* Label(const std::string& name) {
        return engine().CreateGameObject(name).AddComponent<engine::Text>();
    }
    template <class W>
    W* Widget(const std::string& name) {
        engine::GameObject& go = engine().CreateGameObject(name);
        // The rect and the image are in place before the widget itself is added, so W finds both
        // on its object from the start.
        engine::RectTransform::Ensure(go);
        go.AddComponent<engine::Image>();
        return go.AddComponent<W>();
    }
};

}  // namespace

// Each row gives the stored prefs and what the button must show after one frame. For example,
// "completed" stores coins {1, 0, 1} and rank 1, and expects coin sprites 1, 0, 1 and rank sprite
// 0. The perfect mark replaces the completed mark, and the flag needs both a run saved in this
// level and checkpoints switched on.
TEST(LevelSelectTest, AButtonShowsTheStoredProgressOfItsLevelOnItsFirstFrame) {
    struct Case {
        const char* name;
        int perfect, completed;
        std::array<int, 3> coins;
        int rank;  // -2: not stored
        const char* savedLevel;
        int checkpoints;
        // expected
        bool perfectShown, completedShown;
        std::array<int, 3> coinSprite;
        int rankSprite;  // -1: rank object hidden
        bool flag;
    };
    const Case cases[] = {
        {"nothing stored", 0, 0, {0, 0, 0}, -2, nullptr, 0, false, false, {0, 0, 0}, -1, false},
        {"completed", 0, 1, {1, 0, 1}, 1, nullptr, 0, false, true, {1, 0, 1}, 0, false},
        {"perfect wins over completed", 1, 1, {1, 1, 1}, 5, nullptr, 0, true, false, {1, 1, 1}, 4, false},
        {"rank Default", 0, 1, {0, 0, 0}, 0, nullptr, 0, false, true, {0, 0, 0}, -1, false},
        {"rank out of range", 0, 1, {0, 0, 0}, 6, nullptr, 0, false, true, {0, 0, 0}, -1, false},
        {"coins out of range", 0, 0, {2, -1, 99}, -2, nullptr, 0, false, false, {0, 0, 0}, -1, false},
        {"saved here with checkpoints", 0, 0, {0, 0, 0}, -2, "A", 1, false, false, {0, 0, 0}, -1, true},
        {"saved here, checkpoints off", 0, 0, {0, 0, 0}, -2, "A", 0, false, false, {0, 0, 0}, -1, false},
        {"saved elsewhere", 0, 0, {0, 0, 0}, -2, "B", 1, false, false, {0, 0, 0}, -1, false},
    };
    for (const Case& c : cases) {
        // A fresh rig for each row keeps the prefs of one case from reaching the next.
        SelectRig rig;
        engine::LogCapture log;
        rig.prefs().SetInt("LevelPerfect_A", c.perfect);
        rig.prefs().SetInt("LevelCompleted_A", c.completed);
        for (int i = 0; i < 3; ++i)
            rig.prefs().SetInt("CollectedCoin" + std::to_string(i) + "_A", c.coins[i]);
        // -2 leaves the key out altogether, which is a different case from a stored 0: both hide
        // the rank, but only the second goes through a stored value.
        if (c.rank != -2) rig.prefs().SetInt("HighestPlayerRank_A", c.rank);
        if (c.savedLevel) rig.prefs().SetString("SavedLevel", c.savedLevel);
        rig.prefs().SetInt("Checkpoints", c.checkpoints);
        LevelButton& b = rig.Button(Record("A"));
        rig.Frames(1);
        EXPECT_EQ(b.perfectLevelMark->activeSelf(), c.perfectShown) << c.name;
        EXPECT_EQ(b.completeLevelMark->activeSelf(), c.completedShown) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rig.CoinShown(b, i), c.coinSprite[i]) << c.name << " coin " << i;
        EXPECT_EQ(b.obtainedRank->activeSelf(), c.rankSprite >= 0) << c.name;
        // The sprite is compared only when a rank should show; behind a hidden rank object it does
        // not matter.
        if (c.rankSprite >= 0) {
            EXPECT_EQ(rig.RankShown(b), c.rankSprite) << c.name;
        }
        EXPECT_EQ(b.checkpointFlag->activeSelf(), c.flag) << c.name;
        // The expected warning is derived from the case's name, so the words "out of range" in a
        // row are part of the test. Renaming such a row, or using the words in another, changes
        // what is expected.
        const bool outOfRange = std::string(c.name).find("out of range") != std::string::npos;
        // Compared in both directions: ordinary values, including the rank 0, must not log a
        // warning that begins this way.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Stored "), outOfRange) << c.name;
    }
}

TEST(LevelSelectTest, ALevelWithoutASceneShowsNoProgressAndCannotBePlayed) {
    SelectRig rig;
    // Stored progress exists on purpose, so the hidden mark below comes from the empty scene name
    // and not from a lack of data.
    rig.prefs().SetInt("LevelCompleted_Soon", 1);
    LevelButton& b = rig.Button(Record("Soon", ""));
    rig.Frames(1);
    for (const auto& coin : b.greenCoinListImages) EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_FALSE(b.completeLevelMark->activeSelf());
    // The level can still be selected and marked; only playing it is ruled out.
    b.OnClick();
    EXPECT_TRUE(b.selectionMark->activeSelf());
    EXPECT_FALSE(rig.manager->playButton->gameObject().activeSelf());
    // Called directly because the play button is hidden: StartLevel has to refuse by itself and
    // must leave both the pending scene and levelInfo unset.
    rig.manager->StartLevel();
    EXPECT_FALSE(rig.PendingScene());
    EXPECT_FALSE(GlobalVariables::levelInfo);
}

TEST(LevelSelectTest, SelectingShowsTheTextsAndMovesTheMarkAndBetaLevelsNeedTheBetaCode) {
    SelectRig rig;
    // The texts are looked up by level ID with a prefix, "Level_" for the name and "Desc_" for the
    // description.
    rig.engine().localization().Set("en", "Default", "Level_A", "First");
    rig.engine().localization().Set("en", "Default", "Desc_A", "The first one");
    auto beta = Record("B");
    beta->beta = true;
    LevelButton& a = rig.Button(Record("A"));
    LevelButton& b = rig.Button(beta);
    rig.Frames(1);
    EXPECT_FALSE(rig.manager->playButton->gameObject().activeSelf()) << "hidden until a level is chosen";
    a.OnClick();
    EXPECT_EQ(rig.manager->levelNameText->text, "First");
    EXPECT_EQ(rig.manager->levelDescriptionText->text, "The first one");
    EXPECT_EQ(rig.manager->videoYearText->text, "2023");
    EXPECT_TRUE(rig.manager->playButton->gameObject().activeSelf());
    b.OnClick();
    // Only one level carries the mark at a time: selecting b has to take it away from a.
    EXPECT_FALSE(a.selectionMark->activeSelf());
    EXPECT_TRUE(b.selectionMark->activeSelf());
    EXPECT_FALSE(rig.manager->playButton->gameObject().activeSelf());
    // A double click does not pass through the hidden play button, so the beta rule has to hold on
    // this path too.
    b.OnDoubleClick();
    EXPECT_FALSE(rig.PendingScene()) << "a beta level does not start";
    GlobalVariables::enableBetaMode = true;
    // The level is selected again after the mode changes, and the play button is checked against
    // that new selection.
    b.OnClick();
    EXPECT_TRUE(rig.manager->playButton->gameObject().activeSelf());
}

// Two separate rules: the button is enabled whenever the link is not empty, but a click opens the
// link only if it is a web address. A file: or javascript: link therefore leaves the button on and
// opens nothing.
TEST(LevelSelectTest, TheVideoLinkOpensOnlyWebAddresses) {
    struct Case {
        const char* link;
        bool buttonOn;
        bool opened;
    };
    for (const Case c : {Case{"https://example.org/v", true, true}, Case{"", false, false},
                         Case{"file:///etc/passwd", true, false}, Case{"javascript:alert(1)", true, false}}) {
        SelectRig rig;
        engine::LogCapture log;
        auto info = Record("A");
        info->videoLink = c.link;
        LevelButton& b = rig.Button(info);
        rig.Frames(1);
        b.OnClick();
        EXPECT_EQ(rig.manager->videoLinkButton->enabled(), c.buttonOn) << c.link;
        // Invoking the event directly skips the enabled check, so the row with the empty link also
        // runs the click handler.
        rig.manager->videoLinkButton->onClick.Invoke();
        // An empty last URL stands for nothing having been opened.
        EXPECT_EQ(rig.engine().application().lastOpenedUrl(), c.opened ? c.link : "") << c.link;
    }
}

// SavedLevel decides whether the saved run belongs to the level being started. If it names "A",
// lives 2 and coins 40 come back; otherwise the level begins with its own 5 lives, no coins,
// checkpoint -1 and no time. With checkpoints off the run still resumes, but from checkpoint -1. A
// garbled or absent time counts as 0 and does not discard the rest.
TEST(LevelSelectTest, StartingALevelResumesOnlyItsOwnSavedRun) {
    struct Case {
        const char* name;
        const char* savedLevel;  // nullptr: none
        bool checkpoints;
        const char* speedrunTime;  // nullptr: not stored
        int lives, coins, checkpoint;
        long long offsetMs;
        bool savedLevelKept;
    };
    const Case cases[] = {
        {"no saved run", nullptr, true, nullptr, 5, 0, -1, 0, false},
        {"another level's run", "B", true, "1000", 5, 0, -1, 0, false},
        {"its own run", "A", true, "83456.75", 2, 40, 1, 83457, true},
        {"its own run, checkpoints off", "A", false, "10", 2, 40, -1, 10, true},
        {"its own run, garbled time", "A", true, "soon", 2, 40, 1, 0, true},
        {"its own run, no time", "A", true, nullptr, 2, 40, 1, 0, true},
    };
    for (const Case& c : cases) {
        SelectRig rig;
        engine::LogCapture log;
        // Starting has to overwrite this value in each case, whether the lives come from the level
        // or from the saved run.
        GlobalVariables::lives = -164;  // left over from a game over
        GlobalVariables::enableCheckpoints = c.checkpoints;
        if (c.savedLevel) rig.prefs().SetString("SavedLevel", c.savedLevel);
        // These three are stored in every case, even where SavedLevel is absent or names another
        // level, to show that they are ignored without a matching SavedLevel.
        rig.prefs().SetInt("SavedLives", 2);
        rig.prefs().SetInt("SavedCoins", 40);
        rig.prefs().SetInt("SavedCheckpoint", 1);
        if (c.speedrunTime) rig.prefs().SetString("SavedSpeedrunTime", c.speedrunTime);
        LevelButton& b = rig.Button(Record("A"));
        rig.Frames(1);
        b.OnClick();
        rig.manager->OnPlayButtonClick();
        EXPECT_EQ(rig.PendingScene(), "LevelIntro") << c.name;
        ASSERT_TRUE(GlobalVariables::levelInfo) << c.name;
        EXPECT_EQ(GlobalVariables::levelInfo->levelID, "A");
        EXPECT_EQ(GlobalVariables::lives, c.lives) << c.name;
        EXPECT_EQ(GlobalVariables::coinCount, c.coins) << c.name;
        EXPECT_EQ(GlobalVariables::checkpoint, c.checkpoint) << c.name;
        // duration_cast drops fractions, so the stored "83456.75" can only give 83457 here if the
        // offset was already rounded to whole milliseconds when it was read.
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(GlobalVariables::timerOffset).count(),
                  c.offsetMs)
            << c.name;
        // Starting another level's button removes SavedLevel alone, which is enough to make the
        // remaining keys ineffective.
        EXPECT_EQ(rig.prefs().HasKey("SavedLevel"), c.savedLevelKept) << c.name;
        EXPECT_TRUE(rig.prefs().HasKey("SavedLives")) << "the other saved-run keys stay";
    }
}

TEST(LevelSelectTest, StartingRemovesTheMusicAndGoesThroughTheFadingLoader) {
    SelectRig rig;
    // With a loader present the start shows up as a fade in progress.
    FadeInOutScene& loader = rig.Loader(0.2f);
    engine::GameObject& music = rig.engine().CreateGameObject("Music");
    music.SetTag("GameMusic");
    // The handle is taken while the object lives. It turns false once the object is destroyed,
    // whereas the reference could no longer be used.
    const engine::Handle<engine::GameObject> track = music.handle();
    LevelButton& b = rig.Button(Record("A"));
    rig.Frames(1);
    b.OnClick();
    rig.manager->StartLevel();
    EXPECT_TRUE(loader.fadingIn);
    // The music is checked after one more frame, not directly after StartLevel.
    rig.Frames(1);
    EXPECT_FALSE(track);
}

namespace {

// A swiper over three pages, each a canvas group, on a screen of the given width.
struct Swiper {
    explicit Swiper(Rig& rig, int screenWidth = 1920, int pages = 3) {
        // The size is set before the controller is switched on, because its drag threshold comes
        // from the screen width.
        rig.engine().display().SetSize(screenWidth, 1080);
        engine::GameObject& root = rig.engine().CreateGameObject("Swiper");
        engine::GameObject& panel = rig.engine().CreateGameObject("Pages", &root.transform());
        engine::RectTransform::Ensure(root);
        rect = &engine::RectTransform::Ensure(panel);
        // The pages are not children of the panel; the controller reaches them only through
        // pageCanvasGroups. Page movement is read from the panel's rect, and page access from the
        // groups.
        for (int i = 0; i < pages; ++i)
            groups.push_back(
                engine::HandleOf(rig.engine().CreateGameObject("Page").AddComponent<engine::CanvasGroup>()));
        // The object is off while the controller is added and filled in, so the controller becomes
        // active only with its page count, step and groups set.
        root.SetActive(false);
        swipe = root.AddComponent<SwipeController>();
        swipe->maxPage = pages;
        // A step of -1000 moves the panel left for a higher page: page 1 rests at x = 0, page 2 at
        // -1000 and page 3 at -2000.
        swipe->pageStep = {-1000, 0, 0};
        swipe->tweenTime = 0.25f;
        swipe->levelPagesRect = engine::HandleOf(rect);
        swipe->pageCanvasGroups = groups;
        swipe->preventSelection = true;
        root.SetActive(true);
    }
    // A negative dx is a drag to the left, which asks for the next page; a positive one asks for
    // the previous page.
    engine::PointerEventData Drag(float dx) const {
        engine::PointerEventData data;
        data.pressPosition = {500, 300};
        data.position = {500 + dx, 300};
        return data;
    }
    SwipeController* swipe = nullptr;
    engine::RectTransform* rect = nullptr;
    std::vector<engine::Handle<engine::CanvasGroup>> groups;
};

}  // namespace

TEST(LevelSelectTest, ADragMovesAPageOnlyBeyondAFifteenthOfTheScreenWidth) {
    EXPECT_EQ(SwipeController::DragThresholdFor(1920), 128.0f);
    EXPECT_EQ(SwipeController::DragThresholdFor(1366), 91.0f) << "whole pixels";
    struct Case {
        int startPage;
        float dx;
        int page;
    };
    for (const Case c : {Case{1, -128, 1}, Case{1, 128, 1}, Case{1, -129, 2}, Case{2, 129, 1},
                         Case{2, -200, 3}, Case{3, -500, 3}, Case{1, 500, 1}}) {
        Rig rig;
        Swiper s(rig);
        ASSERT_EQ(s.swipe->dragThreshold, 128.0f);
        s.swipe->GoToPage(c.startPage);
        // About half a second of frames, twice the tween time, so the panel is at rest before the
        // drag begins and again before it is measured.
        rig.Frames(30);
        s.swipe->OnEndDrag(s.Drag(c.dx));
        rig.Frames(30);
        EXPECT_EQ(s.swipe->currentPage, c.page) << c.startPage << " " << c.dx;
        EXPECT_FLOAT_EQ(s.rect->anchoredPosition().x, -1000.0f * static_cast<float>(c.page - 1));
        // With preventSelection on, only the current page accepts input. Groups count from 0 and
        // pages from 1, hence i + 1.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.groups[static_cast<size_t>(i)]->interactable, i + 1 == c.page);
            EXPECT_EQ(s.groups[static_cast<size_t>(i)]->blocksRaycasts, i + 1 == c.page);
        }
    }
}

TEST(LevelSelectTest, PagesTurnWhileTheGameIsPausedAndABadPageNumberIsAWarning) {
    Rig rig;
    Swiper s(rig);
    // At time scale 0 the page can reach -1000 only if the tween runs on unscaled time.
    rig.engine().time().SetTimeScale(0.0f);
    s.swipe->Next();
    rig.Frames(30);
    EXPECT_EQ(s.swipe->currentPage, 2);
    EXPECT_FLOAT_EQ(s.rect->anchoredPosition().x, -1000.0f);
    engine::LogCapture log;
    // Pages count from 1, so 0 is refused with a warning and the current page stays at 2.
    s.swipe->GoToPage(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Invalid page number: 0. Must be between 1 and 3."));
    EXPECT_EQ(s.swipe->currentPage, 2);
}

// A matching SavedLevel with negative numbers still starts the level, but each bad value is
// replaced on its own: coins -10 become 0 and checkpoint -7 becomes -1. The lives become 3, not
// the 5 lives of the level record.
TEST(LevelSelectTest, ASavedRunWithImpossibleNumbersResumesWithTheDefaults) {
    SelectRig rig;
    engine::LogCapture log;
    GlobalVariables::enableCheckpoints = true;
    rig.prefs().SetString("SavedLevel", "A");
    rig.prefs().SetInt("SavedLives", -3);
    rig.prefs().SetInt("SavedCoins", -10);
    rig.prefs().SetInt("SavedCheckpoint", -7);
    LevelButton& b = rig.Button(Record("A"));
    rig.Frames(1);
    b.OnClick();
    rig.manager->StartLevel();
    EXPECT_EQ(GlobalVariables::lives, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SavedLives -3"));
    EXPECT_EQ(GlobalVariables::coinCount, 0);
    EXPECT_EQ(GlobalVariables::checkpoint, -1);
}
