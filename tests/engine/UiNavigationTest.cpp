/*
 * Checks how the selection moves between widgets and how submit and cancel reach the selected one.
 * Most tests use a grid of buttons, select one, send a direction or action to the event system and
 * compare the current selection with the expected button. Navigation first needs a selected
 * object; with none, a move only restores one. Direct calls take effect at once, and only the
 * held-direction test runs frames, because repeats depend on elapsed time.
 */
#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Toggle.hpp"

using namespace engine;

namespace {

// A 3 x 3 grid of buttons, 120 apart, named by column and row: "b00" is the top-left one.
struct Grid : UiTestScene {
    // Indexed by column first, then row, in the same order as the digits in the names.
    Button* b[3][3] = {};
    Grid() {
        // Offsets are from the canvas centre with y upwards, so row 0 gets the positive y. For
        // example, b[2][0] sits at (120, 120), the top right.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                b[c][r] = &Widget<Button>("b" + std::to_string(c) + std::to_string(r),
                                          {(c - 1) * 120.0f, (1 - r) * 120.0f});
    }
    GameObject* selected() const { return events->currentSelectedGameObject(); }
};

// Records the selection events a component hears.
class SelectionProbe : public Component, public SelectHandler, public DeselectHandler, public CancelHandler {
  public:
    std::vector<std::string>* log = nullptr;
    void OnSelect() override { log->push_back("select " + gameObject().name()); }
    void OnDeselect() override { log->push_back("deselect " + gameObject().name()); }
    void OnCancel() override { log->push_back("cancel " + gameObject().name()); }
};

}  // namespace

TEST(UiNavigation, MovesToTheNearestNeighbourInEachDirection) {
    Grid g;
    g.b[1][1]->Select();
    struct Step {
        MoveDirection dir;
        int col, row;
    };
    // The repeated targets are deliberate: a second Right from column 2 and a third Down from row
    // 2 find no neighbour, and the selection stays put instead of wrapping round.
    const Step steps[] = {{MoveDirection::Right, 2, 1}, {MoveDirection::Right, 2, 1},
                          {MoveDirection::Up, 2, 0},    {MoveDirection::Left, 1, 0},
                          {MoveDirection::Left, 0, 0},  {MoveDirection::Down, 0, 1},
                          {MoveDirection::Down, 0, 2},  {MoveDirection::Down, 0, 2}};
    for (const Step& s : steps) {
        g.events->Navigate(s.dir);
        EXPECT_EQ(g.selected(), &g.b[s.col][s.row]->gameObject()) << "to " << s.col << s.row;
    }
}

TEST(UiNavigation, SkipsSelectablesThatAreNotEligible) {
    Grid g;
    g.b[1][1]->SetInteractable(false);
    g.b[0][1]->Select();
    g.events->Navigate(MoveDirection::Right);
    // The middle is skipped: the next one in line wins over the nearer one diagonally up.
    EXPECT_EQ(g.selected(), &g.b[2][1]->gameObject());

    // Each case undoes the previous one first, so that only a single reason keeps the middle
    // button out.
    g.b[1][1]->SetInteractable(true);
    g.b[1][1]->SetEnabled(false);
    g.b[0][1]->Select();
    g.events->Navigate(MoveDirection::Right);
    EXPECT_EQ(g.selected(), &g.b[2][1]->gameObject());

    g.b[1][1]->SetEnabled(true);
    g.b[1][1]->gameObject().SetActive(false);
    g.b[0][1]->Select();
    g.events->Navigate(MoveDirection::Right);
    EXPECT_EQ(g.selected(), &g.b[2][1]->gameObject());

    // A non-interactable canvas group keeps navigation out of everything under it.
    g.b[1][1]->gameObject().SetActive(true);
    GameObject& panel = g.Element("Panel", {0, 0}, {800, 600});
    panel.AddComponent<CanvasGroup>()->interactable = false;
    // Columns 1 and 2 go under the blocked group, which leaves nothing eligible to the right of
    // b01, so the selection must not move.
    for (int c = 1; c < 3; ++c)
        for (int r = 0; r < 3; ++r) g.b[c][r]->transform().SetParent(&panel.transform());
    g.b[0][1]->Select();
    g.events->Navigate(MoveDirection::Right);
    EXPECT_EQ(g.selected(), &g.b[0][1]->gameObject());
}

TEST(UiNavigation, ExplicitNeighboursWin) {
    Grid g;
    g.b[0][0]->navigation.mode = Navigation::Mode::Explicit;
    // The target is diagonal and farther away than b10, so reaching it shows that the explicit
    // link is used and not the position search.
    g.b[0][0]->navigation.selectOnRight = HandleOf(static_cast<Selectable*>(g.b[2][2]));
    g.b[0][0]->Select();
    g.events->Navigate(MoveDirection::Right);
    EXPECT_EQ(g.selected(), &g.b[2][2]->gameObject());
    g.b[0][0]->Select();
    g.events->Navigate(MoveDirection::Down);  // no explicit neighbour below: stays
    EXPECT_EQ(g.selected(), &g.b[0][0]->gameObject());
}

TEST(UiNavigation, HeldDirectionRepeatsOnUnscaledTime) {
    UiTestScene ui;
    std::vector<Button*> column;
    // Centres are 45 apart and the buttons 40 high, so they do not overlap. The twelve run from y
    // 250 down to -245, which fits the 600 high canvas and leaves room for the repeats.
    for (int i = 0; i < 12; ++i)
        column.push_back(&ui.Widget<Button>("b" + std::to_string(i), {0, 250.0f - i * 45.0f}, {100, 40}));
    column[0]->Select();
    // With scaled time stopped, repeats can come only from the unscaled clock.
    ui.engine.time().SetTimeScale(0.0f);
    auto index = [&] {
        for (size_t i = 0; i < column.size(); ++i)
            if (ui.events->currentSelectedGameObject() == &column[i]->gameObject())
                return static_cast<int>(i);
        return -1;
    };
    ui.events->SetNavigationInput({0, -1});
    EXPECT_EQ(index(), 1);  // at once
    // Frames of 0.05 s: the first repeat after 0.5 s, then one every 0.1 s.
    const int expectedAfterFrame[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4};
    // Frame 10 reaches 0.5 s and moves to button 2, frame 12 reaches 0.6 s and moves to 3, and
    // frame 14 reaches 0.7 s and moves to 4.
    for (int f = 0; f < 14; ++f) {
        ui.engine.Frame(0.05f);
        EXPECT_EQ(index(), expectedAfterFrame[f]) << "frame " << f + 1;
    }
    ui.events->SetNavigationInput({0, -0.2f});  // inside the dead zone: released
    ui.engine.RunFrames(10, 0.05f);
    // A direction still held would have moved on during this further 0.5 s, and there are buttons
    // left below to move to.
    EXPECT_EQ(index(), 4);
}

TEST(UiNavigation, SubmitClicksOrTogglesAndCancelGoesToTheSelection) {
    Grid g;
    int clicks = 0;
    g.b[0][0]->onClick.AddListener([&] { ++clicks; });
    auto& toggle = g.Widget<Toggle>("T", {300, 0});
    std::vector<std::string> log;
    auto* probe = g.b[0][0]->gameObject().AddComponent<SelectionProbe>();
    // The log must be set before the button is selected, because the probe's handlers use the
    // pointer without a check.
    probe->log = &log;
    g.b[0][0]->Select();
    g.events->Submit();
    EXPECT_EQ(clicks, 1);
    g.events->Cancel();
    // Gives the toggle a known off state, so the submit below has to turn it on.
    toggle.SetIsOnWithoutNotify(false);
    toggle.Select();
    g.events->Submit();
    EXPECT_TRUE(toggle.isOn());
    // The deselect entry comes from selecting the toggle. The toggle has no probe, so its own
    // selection leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"select b00", "cancel b00", "deselect b00"}));

    // Submit to a switched-off or non-interactable button does nothing; a direct invoke still runs.
    g.b[0][0]->Select();
    g.b[0][0]->SetInteractable(false);
    g.events->Submit();
    g.b[0][0]->SetInteractable(true);
    g.b[0][0]->SetEnabled(false);
    g.events->Submit();
    EXPECT_EQ(clicks, 1);
    // Invoking the event runs its listeners without asking whether the button is enabled, so the
    // count rises from 1 to 2.
    g.b[0][0]->onClick.Invoke();
    EXPECT_EQ(clicks, 2);
}

TEST(UiNavigation, ASelectionRequestDuringAChangeIsRefused) {
    Grid g;
    // Asks for a different selection from inside the deselect callback, which runs while the event
    // system is still switching objects.
    struct Grabber : public Component, public DeselectHandler {
        GameObject* grab = nullptr;
        bool sawChanging = false;
        void OnDeselect() override {
            auto* es = EventSystem::current(engine());
            sawChanging = es->alreadySelecting();
            es->SetSelectedGameObject(grab);
        }
    };
    auto* grabber = g.b[0][0]->gameObject().AddComponent<Grabber>();
    grabber->grab = &g.b[2][2]->gameObject();
    g.b[0][0]->Select();
    LogCapture capture;
    // Selecting b11 deselects b00, whose handler then asks for b22. That nested request is dropped
    // with a warning and the outer change to b11 completes.
    g.b[1][1]->Select();
    EXPECT_TRUE(grabber->sawChanging);
    EXPECT_EQ(g.selected(), &g.b[1][1]->gameObject());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "already selecting"));
    EXPECT_FALSE(g.events->alreadySelecting());
}

TEST(UiNavigation, NavigationWithNothingSelectedComesBackToTheLastSelection) {
    Grid g;
    g.events->firstSelectedGameObject = HandleOf(&g.b[2][2]->gameObject());
    // With nothing selected, the move is spent on selecting the first object. It does not also
    // step up from b22 to b21.
    g.events->Navigate(MoveDirection::Up);
    EXPECT_EQ(g.selected(), &g.b[2][2]->gameObject());
    g.b[1][0]->Select();
    g.events->PointerDown({5, 5});  // a press on nothing clears the selection
    g.events->PointerUp({5, 5});
    EXPECT_EQ(g.selected(), nullptr);
    // The last selection, b10, takes precedence here over the first-selected object, which is
    // still b22.
    g.events->Navigate(MoveDirection::Up);
    EXPECT_EQ(g.selected(), &g.b[1][0]->gameObject());
}
