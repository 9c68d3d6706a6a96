/*
 * Tests the small menu behaviours: the focus frame, double click, long press, key-driven clicks,
 * scroll lists, typed text, random pictures and credits. Most tests build one widget in an empty
 * Rig and step it with Frames; two load shipped scenes and drive them through real input. Time
 * comes from two sources, the engine's frames and a ManualClock, and a test that depends on both
 * has to advance both. The frame counts below assume 60 frames to the second.
 */
#include <chrono>

#include "CoreTestSupport.hpp"
#include "engine/anim/TweenRunner.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/ManualClock.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/ButtonDoubleClickListener.hpp"
#include "game/ui/ButtonLongPressListener.hpp"
#include "game/ui/ButtonSelector.hpp"
#include "game/ui/CreditsScroller.hpp"
#include "game/ui/KeyPressButtonActivator.hpp"
#include "game/ui/RandomImage.hpp"
#include "game/ui/Typewriter.hpp"
#include "game/ui/UIDropdownScroller.hpp"

using namespace game;
using coretest::Rig;
using coretest::RunUntilScene;
using namespace std::chrono_literals;

namespace {

// Gives null both when there is no event system and when nothing is selected, so callers check the
// result before using it.
engine::GameObject* Selected(Rig& rig) {
    const engine::EventSystem* events = engine::EventSystem::current(rig.engine());
    return events ? events->currentSelectedGameObject() : nullptr;
}

// A button whose clicks are counted, with a listener of type L on it.
template <class L>
struct ListenedButton {
    engine::Button* button = nullptr;
    L* listener = nullptr;
    // Nothing here raises the count: each test adds its own handler to the event it examines, and
    // that handler holds a reference to this struct.
    int fired = 0;

    explicit ListenedButton(Rig& rig) {
        engine::GameObject& go = rig.engine().CreateGameObject("Button");
        engine::RectTransform::Ensure(go);
        // The button goes on before the listener, so the listener finds it on the same object.
        button = go.AddComponent<engine::Button>();
        listener = go.AddComponent<L>();
    }
};

}  // namespace

// The shipped main menu: the frame follows the selection as keyboard and controller move it, and the new
// Credits button opens the credits, whose Esc key goes back.
TEST(MenuWidgetsTest, TheFocusFrameFollowsTheMainMenuSelectionByKeyboardAndController) {
    Rig rig(PIMBO_CONTENT_DIR, coretest::SetUp::Game);
    ASSERT_TRUE(rig.engine().LoadSceneNow("MainMenu"));
    rig.Frames(3);
    engine::GameObject* frame = rig.engine().Find("SelectionFrame");
    ASSERT_NE(frame, nullptr);
    engine::InputSystem& input = rig.engine().Module<engine::InputSystem>();
    const auto frameCentre = [&] {
        return frame->GetComponent<engine::RectTransform>()->WorldBounds().center();
    };
    const auto centreOf = [&](const engine::GameObject* go) {
        return go->GetComponent<engine::RectTransform>()->WorldBounds().center();
    };
    ASSERT_NE(Selected(rig), nullptr);
    EXPECT_EQ(Selected(rig)->name(), "Play");
    // Twenty frames, a third of a second, are enough for the frame to settle on the first
    // selection.
    rig.Frames(20);
    EXPECT_NEAR(frameCentre().y, centreOf(Selected(rig)).y, 0.5f);

    struct Step {
        const char* control;
        const char* lands;
    };
    // Keyboard and controller take turns on the same selection, down twice and back up twice, so
    // that each has to carry on from where the other left it.
    for (const Step& step : {Step{"<Keyboard>/downArrow", "Options"}, Step{"<Gamepad>/dpad/down", "Credits"},
                             Step{"<Gamepad>/dpad/up", "Options"}, Step{"<Keyboard>/upArrow", "Play"}}) {
        const float before = frameCentre().y;
        // The control is held for a single frame, so the selection moves by one entry and does not
        // run on.
        input.Press(step.control);
        rig.Frames(1);
        input.Release(step.control);
        ASSERT_NE(Selected(rig), nullptr);
        EXPECT_EQ(Selected(rig)->name(), step.lands) << step.control;
        rig.Frames(5);
        const float target = centreOf(Selected(rig)).y;
        // Six frames after the press the frame must be between its old place and its target: more
        // than 1 unit from the start and still more than 0.5 from the goal. Fifteen frames later
        // it has to be there.
        EXPECT_GT(std::abs(frameCentre().y - before), 1.0f) << "the frame is on its way";
        EXPECT_GT(std::abs(frameCentre().y - target), 0.5f) << "a glide, not a jump";
        rig.Frames(15);
        EXPECT_NEAR(frameCentre().y, target, 0.5f) << step.lands;
    }
    // Paused, the frame still glides (unscaled time).
    rig.engine().time().SetTimeScale(0.0f);
    input.Press("<Keyboard>/downArrow");
    rig.Frames(1);
    input.Release("<Keyboard>/downArrow");
    rig.Frames(20);
    EXPECT_NEAR(frameCentre().y, centreOf(Selected(rig)).y, 0.5f);
    rig.engine().time().SetTimeScale(1.0f);
    EXPECT_EQ(Selected(rig)->name(), "Options");
    // This second step goes from Options to Credits, the button that is submitted below.
    input.Press("<Keyboard>/downArrow");
    rig.Frames(1);
    input.Release("<Keyboard>/downArrow");

    engine::Text* version = rig.engine().Find("Version")->GetComponent<engine::Text>();
    // The label is compared with the application's own version, so the test holds when the version
    // changes.
    EXPECT_EQ(version->text, "Version " + rig.engine().application().version());

    EXPECT_EQ(Selected(rig)->name(), "Credits");
    engine::EventSystem::current(rig.engine())->Submit();
    ASSERT_TRUE(RunUntilScene(rig, "Credits", 180));
    rig.Frames(2);
    input.Press("<Keyboard>/escape");
    rig.Frames(1);
    input.Release("<Keyboard>/escape");
    ASSERT_TRUE(RunUntilScene(rig, "MainMenu", 180)) << "Esc clicks Back";
    rig.Frames(2);
    // One press lands on Options because the reloaded menu starts again with Play selected.
    input.Press("<Keyboard>/downArrow");
    rig.Frames(1);
    input.Release("<Keyboard>/downArrow");
    EXPECT_EQ(Selected(rig)->name(), "Options") << "menus still navigate after the credits";
}

// A row lists the gaps between clicks, and n gaps make n + 1 clicks. The limit of 0.4 s is
// inclusive. A double click uses up both of its clicks: with gaps of 100 and 100 ms the second
// click fires and the third only starts a new count. A click that comes too late is not lost
// either: with 500 and 100 ms, the click at 500 ms counts as a first one and the click at 600 ms
// fires.
TEST(MenuWidgetsTest, ADoubleClickFiresWithinItsTimeOnTheSteadyClockOnly) {
    struct Case {
        std::vector<std::chrono::milliseconds> gaps;  // before each click after the first
        int fired;
        const char* what;
    };
    const Case cases[] = {
        {{300ms}, 1, "two clicks 0.3 s apart"},
        {{400ms}, 1, "exactly 0.4 s still counts"},
        {{410ms}, 0, "0.41 s apart"},
        {{100ms, 100ms}, 1, "a third click soon after starts a new count"},
        {{100ms, 100ms, 100ms}, 2, "four quick clicks are two double clicks"},
        {{500ms, 100ms}, 1, "a late second click is a new first click"},
    };
    for (const Case& c : cases) {
        Rig rig;
        engine::ManualClock clock;
        // Starting 1000 hours after the epoch leaves room for the wall clock to go back an hour
        // per gap.
        clock.SetWallClock(std::chrono::system_clock::time_point{} + 1000h);
        rig.engine().SetClock(clock);
        ListenedButton<ButtonDoubleClickListener> b(rig);
        b.listener->onDoubleClick.AddListener([&b] { ++b.fired; });
        rig.Frames(1);
        b.listener->OnPointerClick({});
        // No frames run between the clicks, so only the clock can decide whether two of them
        // belong together.
        for (const auto gap : c.gaps) {
            clock.Advance(gap);
            // The wall clock going back (a time change) has no say.
            clock.SetWallClock(clock.WallClock() - 1h);
            b.listener->OnPointerClick({});
        }
        EXPECT_EQ(b.fired, c.fired) << c.what;
    }
}

TEST(MenuWidgetsTest, ADoubleClickOnAButtonThatIsNotInteractableFiresNothing) {
    Rig rig;
    engine::ManualClock clock;
    rig.engine().SetClock(clock);
    ListenedButton<ButtonDoubleClickListener> b(rig);
    b.listener->onDoubleClick.AddListener([&b] { ++b.fired; });
    b.button->SetInteractable(false);
    b.listener->OnPointerClick({});
    clock.Advance(100ms);
    b.listener->OnPointerClick({});
    EXPECT_EQ(b.fired, 0);
    // The click count stays at 0 as well, so clicks made while the button is off cannot be
    // completed by a later one.
    EXPECT_EQ(b.listener->clicks, 0);
}

// A press has to last 0.5 s, but it is noticed only at the next poll, so the checks keep clear of
// the exact moment: 27 frames (0.45 s) must not fire yet, and 39 frames (0.65 s) must have fired
// once.
TEST(MenuWidgetsTest, ALongPressFiresOnceWithinAPollAndStartsOverAfterARelease) {
    Rig rig;
    engine::ManualClock clock;
    rig.engine().SetClock(clock);
    ListenedButton<ButtonLongPressListener> b(rig);
    b.listener->onLongPress.AddListener([&b] { ++b.fired; });
    rig.Frames(1);
    // Frames and the steady clock move together.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the frame that follows already sees the new time.
            clock.Advance(std::chrono::nanoseconds(16'666'667));
            rig.Frames(1);
        }
    };
    b.listener->OnPointerDown({});
    frames(27);  // 0.45 s
    EXPECT_EQ(b.fired, 0);
    frames(12);  // 0.65 s: past 0.5 s and the next poll
    EXPECT_EQ(b.fired, 1);
    frames(60);
    EXPECT_EQ(b.fired, 1) << "once per press";
    // No frame runs between the release and the next press, so the two calls alone have to clear
    // the old press and its time.
    b.listener->OnPointerUp({});
    b.listener->OnPointerDown({});
    frames(24);  // 0.4 s: a fresh press, not yet long
    EXPECT_EQ(b.fired, 1);
    b.listener->OnPointerUp({});
    // A full second passes after the release, so a press that was still being timed would show up
    // here.
    frames(60);
    EXPECT_EQ(b.fired, 1) << "released before its time";
}

TEST(MenuWidgetsTest, ANamedButtonClicksItsTargetOncePerPress) {
    Rig rig;
    engine::InputSystem& input = rig.engine().Module<engine::InputSystem>();
    input.buttons().Define("Select", {"<Keyboard>/tab"});
    // Both names are bound to the same key on purpose, so that one press brings two names down in
    // the same frame.
    input.buttons().Define("Other", {"<Keyboard>/tab"});
    ListenedButton<KeyPressButtonActivator> b(rig);
    b.button->onClick.AddListener([&b] { ++b.fired; });
    // The activator clicks its target regardless of this setting, unlike the double click listener
    // above.
    b.button->SetInteractable(false);
    b.listener->targetButton = engine::HandleOf(b.button);
    b.listener->inputButtonNames = {"Select", "Other"};
    rig.Frames(1);
    input.Press("<Keyboard>/tab");
    // Holding the key over three frames still gives one click per name, 2 in all and not 6.
    rig.Frames(3);
    EXPECT_EQ(b.fired, 2) << "two names down in one frame click twice, interactable or not";
    input.Release("<Keyboard>/tab");
    rig.Frames(1);
    EXPECT_EQ(b.fired, 2);
}

// The height runs from 1 at the top to 0 at the bottom, as 1 - index / (count - 1): entry 1 of 3
// gives 1 - 1/2 = 0.5. A single entry would divide 0 by 0, so it is fixed at 1.
TEST(MenuWidgetsTest, TheScrollListTargetsByIndexAndAListOfOneStaysAtTheTop) {
    EXPECT_FLOAT_EQ(UIDropdownScroller::TargetHeight(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(UIDropdownScroller::TargetHeight(1, 3), 0.5f);
    EXPECT_FLOAT_EQ(UIDropdownScroller::TargetHeight(2, 3), 0.0f);

    Rig rig;
    engine::InputSystem& input = rig.engine().Module<engine::InputSystem>();
    input.buttons().Define("Horizontal", {"<Keyboard>/leftArrow", "<Keyboard>/rightArrow"});
    input.buttons().Define("Vertical", {"<Keyboard>/upArrow", "<Keyboard>/downArrow"});
    engine::GameObject& view = rig.engine().CreateGameObject("List");
    // The content is 300 high in a view of 100, so there is room to scroll and staying put is a
    // real result.
    engine::RectTransform::Ensure(view).SetSizeDelta({200, 100});
    engine::GameObject& content = rig.engine().CreateGameObject("Content", &view.transform());
    engine::RectTransform::Ensure(content).SetSizeDelta({200, 300});
    engine::GameObject& item = rig.engine().CreateGameObject("Only", &content.transform());
    engine::RectTransform::Ensure(item).SetSizeDelta({200, 100});
    item.AddComponent<engine::Button>();
    auto* scroll = view.AddComponent<engine::ScrollRect>();
    scroll->content = engine::HandleOf(content.GetComponent<engine::RectTransform>());
    auto* events = rig.engine().CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    auto* scroller = view.AddComponent<UIDropdownScroller>();
    rig.Frames(1);
    events->SetSelectedGameObject(&item);
    ASSERT_EQ(scroller->items().size(), 1u);
    scroller->ScrollToSelected(true);
    input.Press("<Keyboard>/downArrow");
    rig.Frames(5);
    input.Release("<Keyboard>/downArrow");
    // The finite checks guard against the 0 / 0 of a one-entry list: a NaN would pass into the
    // scroll position and stay there.
    EXPECT_TRUE(std::isfinite(scroller->m_NextScrollPosition.y));
    // The target equals the present position, so holding the arrow key pulls the list nowhere.
    EXPECT_FLOAT_EQ(scroller->m_NextScrollPosition.y, scroll->normalizedPosition().y);
    EXPECT_TRUE(std::isfinite(scroll->normalizedPosition().y));
}

TEST(MenuWidgetsTest, TheTypewriterStepsByCodePointThroughAccentedText) {
    Rig rig;
    engine::GameObject& go = rig.engine().CreateGameObject("Typed");
    auto* label = go.AddComponent<engine::Text>();
    auto* typewriter = go.AddComponent<Typewriter>();
    typewriter->fullText = "Été à l’œil 😀!";
    typewriter->delay = 0.1f;
    std::vector<std::string> seen;
    // The text has 14 code points, which take about 1.4 s at 0.1 s each, so 3 s leave ample time
    // to finish.
    for (int i = 0; i < 60 * 3; ++i) {
        rig.Frames(1);
        // Only changes are recorded: the several frames that show the same text add one entry, and
        // a step that split a character would appear as an extra one.
        if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
    }
    const std::vector<std::string> expected{
        "",           "É",           "Ét",           "Été",           "Été ",
        "Été à",      "Été à ",      "Été à l",      "Été à l’",      "Été à l’œ",
        "Été à l’œi", "Été à l’œil", "Été à l’œil ", "Été à l’œil 😀", "Été à l’œil 😀!"};
    EXPECT_EQ(seen, expected) << "one state per code point, from empty to the whole text";
    EXPECT_EQ(typewriter->currentText, typewriter->fullText);
    // A broken sequence counts byte by byte and never hangs.
    EXPECT_EQ(Typewriter::CodePointEnds(std::string("a\xC3") + "b\xE2\x82"),
              (std::vector<size_t>{1, 2, 3, 4, 5}));
}

// With two pictures the only other one is 1 - current, whatever the draw. With a single picture
// there is no other, so index 0 comes back even though it is current, and with none the result is
// -1. Those two cases must return at once instead of drawing again until the index differs.
TEST(MenuWidgetsTest, ARandomPictureIsAlwaysADifferentOneAndFewPicturesNeverLoop) {
    Rig rig;
    for (int current = 0; current < 2; ++current)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(RandomImage::DrawOtherIndex(rig.engine(), 2, current), 1 - current);
    EXPECT_EQ(RandomImage::DrawOtherIndex(rig.engine(), 1, 0), 0);
    EXPECT_EQ(RandomImage::DrawOtherIndex(rig.engine(), 0, -1), -1);
    // The result is random, so many draws are checked for range and for leaving out index 3, not
    // for exact values.
    for (int i = 0; i < 50; ++i) {
        const int index = RandomImage::DrawOtherIndex(rig.engine(), 5, 3);
        EXPECT_TRUE(index >= 0 && index < 5 && index != 3) << index;
    }
}

TEST(MenuWidgetsTest, TheCreditsKeepBetweenTheirLimitsEvenWhenTheyCross) {
    Rig rig;
    // Twice the height of 1080 at which lengths count once, so both the speed and the stop
    // position are doubled here.
    rig.engine().display().SetSize(1920, 2160);
    engine::GameObject& text = rig.engine().CreateGameObject("Credits");
    // This height becomes the lower limit, so it is set before the scroller's first frame.
    text.transform().SetPosition({0, 100, 0});
    auto* scroller = rig.engine().CreateGameObject("Scroller").AddComponent<CreditsScroller>();
    scroller->creditsText = engine::HandleOf(&text);
    scroller->stopPositionY = 200;  // 400 on this screen
    rig.Frames(1);
    rig.Frames(60);
    // The speed of 50 doubles to 100 a second, so the text goes from 100 to about 200. The extra
    // first frame can add up to 100 / 60 = 1.67, which the tolerance of 2 covers.
    EXPECT_NEAR(text.transform().position().y, 100 + 50 * 2 * 60 / 60.0f, 2.0f)
        << "doubled on a 2160-high screen";
    rig.Frames(120);
    EXPECT_FLOAT_EQ(text.transform().position().y, 400.0f);
    scroller->currentScrollSpeed = -scroller->scrollUpSpeed;
    // Five seconds downwards would carry the text well below 100 if the start did not hold it.
    rig.Frames(300);
    EXPECT_FLOAT_EQ(text.transform().position().y, 100.0f) << "never below the start";
    // On this screen the stop becomes 20, below the start of 100, so no height satisfies both
    // limits and the start has to take precedence.
    scroller->stopPositionY = 10;  // a stop below the start: the start wins
    scroller->currentScrollSpeed = scroller->scrollSpeed;
    rig.Frames(10);
    EXPECT_FLOAT_EQ(text.transform().position().y, 100.0f);
    // These speeds are not yet scaled for the screen, so 0 gives the plain 50. An input of 1
    // reverses the scroll, and -1 runs it forward at double speed.
    EXPECT_FLOAT_EQ(scroller->SpeedFor(1), -50);
    EXPECT_FLOAT_EQ(scroller->SpeedFor(-1), 100);
    EXPECT_FLOAT_EQ(scroller->SpeedFor(0), 50);
}

// The shipped level select: a double click on a level's button plays it; its tip shows while it is hovered.
TEST(MenuWidgetsTest, ADoubleClickOnALevelButtonStartsTheLevel) {
    Rig rig(PIMBO_CONTENT_DIR, coretest::SetUp::Game);
    engine::ManualClock clock;
    // The listeners measure double clicks on this clock, so the gap between the clicks is set by
    // the test and not by how fast it runs.
    rig.engine().SetClock(clock);
    ASSERT_TRUE(rig.engine().LoadSceneNow("SelectLevel"));
    rig.Frames(3);
    engine::GameObject* level = rig.engine().Find("Level WUQ1-1");
    ASSERT_NE(level, nullptr);
    engine::GameObject* tip =
        level->transform().Find("Tip") ? &level->transform().Find("Tip")->gameObject() : nullptr;
    ASSERT_NE(tip, nullptr);
    engine::EventSystem* events = engine::EventSystem::current(rig.engine());
    // The pointer goes to the middle of the button's drawn area, so the clicks have to find the
    // button by position as a real pointer does.
    const engine::Vector2 at = level->GetComponent<engine::RectTransform>()->WorldBounds().center();
    events->PointerMove(at);
    EXPECT_TRUE(tip->activeSelf()) << "hovered";
    // The two clicks are 150 ms apart, well within the 0.4 s limit. The frame after the first one
    // shows that a double click survives an update in between.
    for (int i = 0; i < 2; ++i) {
        events->PointerDown(at);
        events->PointerUp(at);
        clock.Advance(150ms);
        rig.Frames(1);
    }
    ASSERT_TRUE(RunUntilScene(rig, "LevelIntro", 120));
}
