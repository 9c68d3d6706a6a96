/*
 * Drives the UI widgets inside a small test scene and checks the value each ends up with and how
 * often it reports a change. Input arrives either through a widget's own setters or through
 * `ui.events`, which plays pointer, navigation, submit and typing input into the scene. Listeners
 * write to local vectors or counters captured by reference, so they are valid only within the
 * scope that holds the scene. The table-driven tests mostly build a new scene per row, while the
 * drop-down steps share one and depend on their order. Pixel positions follow from an element at
 * {0, 0} being centred on (400, 300).
 */
#include <gtest/gtest.h>

#include <cctype>

#include "UiTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

using namespace engine;

TEST(UiWidgets, ToggleNotifiesOnlyOnAChange) {
    struct Case {
        bool start;
        bool set;
        int notifications;
    };
    // Covers the four pairs of old and new state: a notification is due exactly when the two
    // differ.
    const Case cases[] = {{true, true, 0}, {true, false, 1}, {false, false, 0}, {false, true, 1}};
    for (const Case& c : cases) {
        UiTestScene ui;
        auto& toggle = ui.Widget<Toggle>("T", {0, 0});
        toggle.SetIsOnWithoutNotify(c.start);
        std::vector<bool> seen;
        toggle.onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
        toggle.SetIsOn(c.set);
        EXPECT_EQ(static_cast<int>(seen.size()), c.notifications);
        // `back()` on an empty vector is undefined, and the silent rows leave `seen` empty.
        if (!seen.empty()) {
            EXPECT_EQ(seen.back(), c.set);
        }
    }
}

TEST(UiWidgets, ToggleClickChangesStateBeforeNotifying) {
    UiTestScene ui;
    auto& toggle = ui.Widget<Toggle>("T", {0, 0});
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> stateInHandler;
    // Reads the toggle instead of the argument: if the event fired before the new state was
    // stored, the first entry would be false.
    toggle.onValueChanged.AddListener([&](bool) { stateInHandler.push_back(toggle.isOn()); });
    ui.Click(toggle.gameObject());
    EXPECT_EQ(stateInHandler, (std::vector<bool>{true}));
    // Submit acts on the selected object, so the toggle is selected first; this second route flips
    // it from true back to false.
    toggle.Select();
    ui.events->Submit();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(stateInHandler, (std::vector<bool>{true, false}));
}

TEST(UiWidgets, SliderClampsRoundsAndNotifiesOnlyOnAChange) {
    struct Case {
        bool whole;
        float start;
        float set;
        float expected;
        int notifications;
    };
    // A change is judged after clamping and rounding, not on the raw input. From 1.0, setting 7.0
    // clamps to 1.0 and stays silent; with whole numbers, 0.4 rounds to the current 0 and is
    // silent, while 0.6 becomes 1 and reports once.
    const Case cases[] = {
        {false, 0.5f, 0.5f, 0.5f, 0}, {false, 0.5f, 0.25f, 0.25f, 1}, {false, 0.5f, 7.0f, 1.0f, 1},
        {false, 1.0f, 7.0f, 1.0f, 0}, {false, 0.0f, -3.0f, 0.0f, 0},  {true, 0.0f, 0.4f, 0.0f, 0},
        {true, 0.0f, 0.6f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        UiTestScene ui;
        auto& slider = ui.Widget<Slider>("S", {0, 0});
        slider.SetWholeNumbers(c.whole);
        slider.SetValueWithoutNotify(c.start);
        int calls = 0;
        slider.onValueChanged.AddListener([&](float v) {
            // Checks the reported value to be the adjusted one, so setting 7.0 must report 1.0.
            // This runs only when the event fires, hence the separate count.
            EXPECT_FLOAT_EQ(v, c.expected);
            ++calls;
        });
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected);
        EXPECT_EQ(calls, c.notifications) << "set " << c.set << " from " << c.start;
    }
}

TEST(UiWidgets, SliderNavigationStepsAlongItsAxisAndMovesSelectionAcrossIt) {
    UiTestScene ui;
    auto& slider = ui.Widget<Slider>("S", {0, 0}, {200, 20});
    auto& below = ui.Widget<Button>("Below", {0, -100});
    slider.SetRange(0.0f, 2.0f);
    slider.SetValueWithoutNotify(1.0f);
    slider.Select();
    ui.events->Navigate(MoveDirection::Right);
    EXPECT_FLOAT_EQ(slider.value(), 1.2f);  // a tenth of the range
    // Two steps of 0.2 back from 1.2 give 0.8.
    ui.events->Navigate(MoveDirection::Left);
    ui.events->Navigate(MoveDirection::Left);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
    slider.SetRange(0.0f, 10.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(5.0f);
    // A tenth of this range and one whole unit are both 1, so this step does not tell the two
    // rules apart.
    ui.events->Navigate(MoveDirection::Right);
    EXPECT_FLOAT_EQ(slider.value(), 6.0f);
    // Down runs across the horizontal slider, so it leaves for the button underneath.
    ui.events->Navigate(MoveDirection::Down);
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &below.gameObject());
}

TEST(UiWidgets, SliderFollowsThePointerAndShowsItsFill) {
    UiTestScene ui;
    auto& slider = ui.Widget<Slider>("S", {0, 0}, {200, 20});  // x 300..500
    GameObject& fill = ui.Element("Fill", {0, 0}, {0, 0}, &slider.gameObject());
    slider.fillRect = HandleOf(fill.GetComponent<RectTransform>());
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The value is the pointer's share of the width: (350 - 300) / 200 = 0.25, then (450 - 300) /
    // 200 = 0.75. Releasing where the pointer already is must not add a third report.
    ui.events->PointerDown({350, 300});
    ui.events->PointerMove({450, 300});
    ui.events->PointerUp({450, 300});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
    EXPECT_NEAR(seen[1], 0.75f, 1e-4f);
    ui.Step();
    // The fill was created with no size, so its width comes from the slider: 0.75 * 200 = 150.
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->WorldBounds().width, 150.0f, 1e-3f);
}

TEST(UiWidgets, DropdownReportsOnlyADifferentIndexAndClearingIsSilent) {
    UiTestScene ui;
    auto& dd = ui.Widget<Dropdown>("D", {0, 0});
    GameObject& caption = ui.Element("Caption", {0, 0}, {100, 40}, &dd.gameObject());
    dd.captionText = HandleOf(caption.AddComponent<Text>());
    std::vector<int> seen;
    dd.onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    dd.AddOptions({"A", "B", "C"});
    dd.RefreshShownValue();
    EXPECT_EQ(caption.GetComponent<Text>()->text, "A");

    struct Step {
        int set;
        int value;
        // All reports so far, not just those of this step.
        std::vector<int> seen;
    };
    // Out-of-range indices are clamped before the comparison: 9 becomes 2, already chosen, so
    // nothing is reported; -4 becomes 0 and is reported as 0.
    const Step steps[] = {{0, 0, {}},  {2, 2, {2}},     {2, 2, {2}},
                          {9, 2, {2}}, {-4, 0, {2, 0}}, {1, 1, {2, 0, 1}}};
    for (const Step& s : steps) {
        dd.SetValue(s.set);
        EXPECT_EQ(dd.value(), s.value) << "set " << s.set;
        EXPECT_EQ(seen, s.seen) << "set " << s.set;
    }
    // The caption has followed the value to index 1 without another `RefreshShownValue`.
    EXPECT_EQ(caption.GetComponent<Text>()->text, "B");
    EXPECT_EQ(dd.OptionText(2), "C");
    // Index 1 falls back to 0 here, a real change that still must not reach the listener.
    dd.ClearOptions();
    EXPECT_EQ(dd.value(), 0);
    EXPECT_EQ(seen.size(), 3u);
    dd.SetValue(3);  // no options: nothing to choose
    EXPECT_EQ(seen.size(), 3u);
}

TEST(UiWidgets, DropdownListPicksByNavigationAndByPointer) {
    UiTestScene ui;
    auto& dd = ui.Widget<Dropdown>("D", {0, 100}, {160, 30});
    dd.AddOptions({"Low", "Medium", "High"});
    std::vector<int> seen;
    dd.onValueChanged.AddListener([&](int v) { seen.push_back(v); });

    dd.Select();
    ui.events->Submit();
    ASSERT_TRUE(dd.IsExpanded());
    // From row 0, two moves reach row 2. Moving through the list commits nothing: row 1 never
    // shows up in `seen`, and only the Submit reports.
    ui.events->Navigate(MoveDirection::Down);
    ui.events->Navigate(MoveDirection::Down);
    ui.events->Submit();
    EXPECT_EQ(dd.value(), 2);
    EXPECT_FALSE(dd.IsExpanded());
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &dd.gameObject());
    ui.Step();

    ui.Click(dd.gameObject());
    ASSERT_TRUE(dd.IsExpanded());
    ui.Step();
    // Rows of 30 hang below the drop-down (y 385..415): the first row is y 355..385.
    ui.events->PointerDown({400, 370});
    ui.events->PointerUp({400, 370});
    EXPECT_EQ(dd.value(), 0);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));

    // Cancel and a click beside the list close it without a change.
    ui.Step();
    ui.Click(dd.gameObject());
    ui.events->Cancel();
    EXPECT_FALSE(dd.IsExpanded());
    ui.Step();
    ui.Click(dd.gameObject());
    ui.Step();
    ui.events->PointerDown({50, 50});
    ui.events->PointerUp({50, 50});
    EXPECT_FALSE(dd.IsExpanded());
    EXPECT_EQ(seen.size(), 2u);
}

// The handler calls `SetText` from within its own notification. "ab" leads to a nested "AB", whose
// handler sets "AB" again; that equals the current text, so nothing fires and the recursion ends.
TEST(UiWidgets, InputFieldSettlesWhenItsHandlerRewritesTheText) {
    UiTestScene ui;
    auto& field = ui.Widget<InputField>("Name", {0, 0}, {200, 30});
    std::vector<std::string> seen;
    field.onValueChanged.AddListener([&](const std::string& s) {
        seen.push_back(s);
        std::string upper = s;
        // `std::toupper` is undefined for negative values other than EOF, which a plain `char` can
        // hold, hence the cast to unsigned first.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        field.SetText(upper);
    });
    field.SetText("ab");
    EXPECT_EQ(field.text(), "AB");
    EXPECT_EQ(seen, (std::vector<std::string>{"ab", "AB"}));
    field.SetText("AB");
    EXPECT_EQ(seen.size(), 2u);
}

TEST(UiWidgets, InputFieldTakesTypedTextOnlyWhileFocused) {
    UiTestScene ui;
    auto& field = ui.Widget<InputField>("Name", {0, 0}, {200, 30});
    field.characterLimit = 4;
    std::vector<bool> textInput;
    ui.engine.Module<UiModule>().SetTextInputHook([&](bool on) { textInput.push_back(on); });
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    field.Select();
    // Selection alone does not focus the field, so this text is dropped; the Submit below starts
    // the editing.
    ui.events->TypeText("x");
    EXPECT_EQ(field.text(), "");
    ui.events->Submit();
    ASSERT_TRUE(field.isFocused());
    ui.events->TypeText("h\xC3\xA9");  // "hé": two characters, three bytes
    ui.events->TypeText("llo");
    // The limit of 4 counts characters, not bytes: "hé" uses two, so "ll" fits and the "o" is cut,
    // leaving five bytes.
    EXPECT_EQ(field.text(), "h\xC3\xA9ll");
    ui.events->Backspace();
    ui.events->Backspace();
    EXPECT_EQ(field.text(), "h\xC3\xA9");
    // One Backspace removes both bytes of "é"; taking a single byte would leave broken UTF-8.
    ui.events->Backspace();
    EXPECT_EQ(field.text(), "h");
    // While focused, Submit ends the edit: `onEndEdit` gets the final text once and the text input
    // hook is switched off.
    ui.events->Submit();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"h"}));
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
}

TEST(UiWidgets, ScrollViewNormalisedPositionAndBars) {
    UiTestScene ui;
    GameObject& view = ui.Element("View", {0, 0}, {200, 100});  // x 300..500, y 250..350
    view.AddComponent<Image>();                                 // catches the pointer over the view
    auto* scroll = view.AddComponent<ScrollRect>();
    GameObject& content = ui.Element("Content", {0, 0}, {200, 400}, &view);
    auto& crt = *content.GetComponent<RectTransform>();
    crt.SetAnchors({0.5f, 1.0f});
    crt.SetPivot({0.5f, 1.0f});
    crt.SetAnchoredPosition({0, 0});  // top edges together: showing the top
    auto& bar = ui.Widget<Scrollbar>("Bar", {120, 0}, {20, 100});
    // Makes the bar's 1 the top, matching the view's normalised position, where 1 also shows the
    // top.
    bar.direction = FillDirection::BottomToTop;
    scroll->content = HandleOf(&crt);
    scroll->horizontal = false;
    scroll->verticalScrollbar = HandleOf(&bar);
    view.SetActive(false);  // pick up the bar on enable
    view.SetActive(true);

    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(bar.value(), 1.0f, 1e-4f);
    // The handle size is the visible share: 100 / 400.
    EXPECT_NEAR(bar.size(), 0.25f, 1e-4f);
    // The content is 300 px taller than the view. At 0 the bottom edges meet at y 250; at 0.5 the
    // content is raised by 150, putting its top at 350 + 150 = 500.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(crt.WorldBounds().yMin(), 250.0f, 1e-3f);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(crt.WorldBounds().yMax(), 500.0f, 1e-3f);
    // The link works both ways: here the bar moves the view.
    bar.SetValue(1.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    // The wheel over the view scrolls it; wheel down shows what lies further down.
    ui.events->Scroll({400, 300}, {0, -1});
    // One wheel notch raises the content by 20 px, from 350 to 370.
    EXPECT_NEAR(crt.WorldBounds().yMax(), 370.0f, 1e-3f);
    // Dragging the content up by 50 px, and clamping at the bottom end.
    ui.events->PointerDown({400, 300});
    ui.events->PointerMove({400, 330});
    ui.events->PointerMove({400, 350});
    ui.events->PointerUp({400, 350});
    EXPECT_NEAR(crt.WorldBounds().yMax(), 420.0f, 1e-3f);
    ui.events->PointerDown({400, 260});
    // The drag goes on outside the view. Its 340 px would lift the top from 420 to 760, but it
    // stops at 650, where the bottom edges meet.
    ui.events->PointerMove({400, 600});
    ui.events->PointerUp({400, 600});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST(UiWidgets, ScrollbarClampsSnapsAndNotifiesOnlyOnAChange) {
    struct Case {
        int steps;
        float start;
        float set;
        float expected;
        int notifications;
    };
    // With 0 steps the value is continuous; 5 steps allow 0, 0.25, 0.5, 0.75 and 1. So 0.3 snaps
    // to 0.25, which is a change from 0 but silent when the bar is already there.
    const Case cases[] = {{0, 0.5f, 0.5f, 0.5f, 0},
                          {0, 0.5f, 2.0f, 1.0f, 1},
                          {0, 0.0f, -1.0f, 0.0f, 0},
                          {5, 0.0f, 0.3f, 0.25f, 1},
                          {5, 0.25f, 0.3f, 0.25f, 0}};
    for (const Case& c : cases) {
        UiTestScene ui;
        auto& bar = ui.Widget<Scrollbar>("Bar", {0, 0}, {200, 20});
        bar.numberOfSteps = c.steps;
        bar.SetValueWithoutNotify(c.start);
        int calls = 0;
        bar.onValueChanged.AddListener([&](float) { ++calls; });
        bar.SetValue(c.set);
        EXPECT_FLOAT_EQ(bar.value(), c.expected);
        EXPECT_EQ(calls, c.notifications) << "set " << c.set << " from " << c.start;
    }
}
