/*
 * Sends mouse and touch input to the event system and checks which object receives it and in what
 * order. A press is tied to the object under it, and the release then decides between a click, the
 * end of a drag or nothing. Targets are found by hit-testing images on canvases that have a
 * raycaster, with canvas groups able to change the outcome. Anchored positions count from the
 * canvas centre, which is (400, 300) on the default screen, while pointer positions are screen
 * pixels.
 */
#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ScrollRect.hpp"

using namespace engine;

namespace {

// Writes down every pointer event its object hears, with positions.
class PointerProbe : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
  public:
    std::vector<std::string> events;
    Vector2 lastPosition, lastPress;
    // Names pile up in order, but the positions are overwritten by each event, so they describe
    // only the latest one.
    void Note(const std::string& what, const PointerEventData& d) {
        events.push_back(what);
        lastPosition = d.position;
        lastPress = d.pressPosition;
    }
    void OnPointerEnter(const PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(const PointerEventData& d) override { Note("exit", d); }
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Note("end", d); }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(UiPointer, EnterDownUpClickAndDragWithPositions) {
    UiTestScene ui;
    // On screen this covers x 300 to 500 and y 200 to 400, so (10, 10) misses it and (400, 300)
    // hits its centre.
    GameObject& panel = ui.Element("Panel", {0, 0}, {200, 200});
    panel.AddComponent<Image>();
    auto* probe = panel.AddComponent<PointerProbe>();

    ui.events->PointerMove({10, 10});
    ui.events->PointerMove({400, 300});
    ui.events->PointerDown({400, 300});
    ui.events->PointerUp({400, 300});
    EXPECT_EQ(probe->events, (Events{"enter", "down", "up", "click"}));

    probe->events.clear();
    ui.events->PointerDown({400, 300});
    ui.events->PointerMove({405, 300});  // within the 10 px threshold: no drag yet
    // At 20 px from the press the threshold is passed, and this single move yields both "begin"
    // and "drag".
    ui.events->PointerMove({420, 300});
    EXPECT_EQ(probe->lastPress, Vector2(400, 300));
    EXPECT_EQ(probe->lastPosition, Vector2(420, 300));
    ui.events->PointerMove({600, 300});  // off the panel while held
    ui.events->PointerUp({600, 300});
    // The pressed object keeps receiving the drag, the up and the end after the pointer has left
    // it. There is no "enter", since the pointer was already over the panel, and no "click".
    EXPECT_EQ(probe->events, (Events{"down", "begin", "drag", "exit", "drag", "up", "end"}));
}

TEST(UiPointer, ReleaseOverAnotherObjectIsNoClick) {
    UiTestScene ui;
    auto& a = ui.Widget<Button>("A", {-100, 0});
    auto& b = ui.Widget<Button>("B", {100, 0});
    int clicksA = 0, clicksB = 0;
    a.onClick.AddListener([&] { ++clicksA; });
    b.onClick.AddListener([&] { ++clicksB; });
    // A is centred at (300, 300) and B at (500, 300), so the press and release land on different
    // buttons.
    ui.events->PointerDown(UiTestScene::Center(a.gameObject()));
    ui.events->PointerUp(UiTestScene::Center(b.gameObject()));
    EXPECT_EQ(clicksA + clicksB, 0);
    ui.Click(b.gameObject());
    EXPECT_EQ(clicksB, 1);
    // A right click selects nothing and clicks nothing.
    ui.events->PointerDown(UiTestScene::Center(a.gameObject()), -1, PointerButton::Right);
    // The pointer id has to be written out here because the button argument comes after it.
    ui.events->PointerUp(UiTestScene::Center(a.gameObject()), -1, PointerButton::Right);
    EXPECT_EQ(clicksA, 0);
}

TEST(UiPointer, TopmostTargetAcrossCanvasesAndGroups) {
    UiTestScene ui;
    auto& below = ui.Widget<Button>("Below", {0, 0});
    int clicks = 0;
    below.onClick.AddListener([&] { ++clicks; });

    // A later sibling draws over and takes the pointer.
    GameObject& cover = ui.Element("Cover", {0, 0}, {300, 300});
    cover.AddComponent<Image>();
    // The click is aimed at the centre of the button, but the cover lies there too and takes it.
    ui.Click(below.gameObject());
    EXPECT_EQ(clicks, 0);
    // A group that does not block rays lets it through; nested groups combine.
    GameObject& holder = ui.Element("Holder", {0, 0}, {10, 10});
    holder.AddComponent<CanvasGroup>()->blocksRaycasts = false;
    cover.transform().SetParent(&holder.transform());
    // This group's own settings would block rays. It is the holder's setting, combined with them,
    // that lets the click through.
    auto* inner = cover.AddComponent<CanvasGroup>();
    ui.Click(below.gameObject());
    EXPECT_EQ(clicks, 1);
    // Cut off from the holder, the cover's own group counts alone and blocks again, so the count
    // stays at 1.
    inner->ignoreParentGroups = true;
    ui.Click(below.gameObject());
    EXPECT_EQ(clicks, 1);
    inner->ignoreParentGroups = false;

    // A canvas with a higher sort order covers the first one, but only takes the pointer with a raycaster.
    GameObject& top = ui.engine.CreateGameObject("Top Canvas");
    // Without a raycaster this canvas is left out of hit-testing, so the first click below still
    // reaches the button and brings the count to 2.
    top.AddComponent<Canvas>()->sortingOrder = 5;
    GameObject& fade = ui.Element("Fade", {0, 0}, {800, 600}, &top);
    fade.AddComponent<Image>()->color = Color(0, 0, 0, 0);  // invisible, still in the way once hit-tested
    ui.Click(below.gameObject());
    EXPECT_EQ(clicks, 2);
    top.AddComponent<GraphicRaycaster>();
    ui.Click(below.gameObject());
    EXPECT_EQ(clicks, 2);
    // The fully transparent image is reported as the hit, so alpha plays no part in choosing the
    // target.
    EXPECT_EQ(ui.events->PointerOver(), &fade);
}

TEST(UiPointer, NonInteractableGroupStopsClicksButNotHits) {
    UiTestScene ui;
    GameObject& page = ui.Element("Page", {0, 0}, {400, 400});
    auto* group = page.AddComponent<CanvasGroup>();
    auto& button = ui.Widget<Button>("B", {0, 0}, {100, 40}, &page);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    group->interactable = false;
    ui.Click(button.gameObject());
    EXPECT_EQ(clicks, 0);
    // The button is still the object under the pointer, so a blocked group does not let the
    // pointer fall through to whatever lies behind.
    EXPECT_EQ(ui.events->PointerOver(), &button.gameObject());
    EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
    group->interactable = true;
    ui.Click(button.gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &button.gameObject());
}

TEST(UiPointer, DragTakenByAScrollViewCancelsTheButtonClick) {
    UiTestScene ui;
    GameObject& view = ui.Element("View", {0, 0}, {300, 300});
    view.AddComponent<Image>();
    auto* scroll = view.AddComponent<ScrollRect>();
    // The content is 900 high in a 300 high view, which leaves room to scroll by the 40 px used
    // below.
    GameObject& content = ui.Element("Content", {0, 0}, {300, 900}, &view);
    scroll->content = HandleOf(content.GetComponent<RectTransform>());
    auto& button = ui.Widget<Button>("Item", {0, 0}, {200, 50}, &content);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ui.events->PointerDown({400, 300});
    // The button does not handle drags, so the drag goes to the scroll view above it in the
    // hierarchy.
    ui.events->PointerMove({400, 340});
    ui.events->PointerUp({400, 340});
    // The button has moved up with the content and is still under the pointer at release, so it is
    // the drag alone that rules out the click.
    EXPECT_EQ(clicks, 0);
    // The content follows the full 40 px from the press, from 300 to 340, with nothing taken off
    // for the drag threshold.
    EXPECT_NEAR(content.GetComponent<RectTransform>()->WorldBounds().center().y, 340.0f, 1e-3f);
}

TEST(UiPointer, TouchesActAsPointersAndLeaveWhenLifted) {
    UiTestScene ui;
    GameObject& left = ui.Element("Left", {-200, 0}, {100, 100});
    left.AddComponent<Image>();
    auto* probeLeft = left.AddComponent<PointerProbe>();
    GameObject& right = ui.Element("Right", {200, 0}, {100, 100});
    right.AddComponent<Image>();
    auto* probeRight = right.AddComponent<PointerProbe>();

    ui.events->PointerMove({200, 300}, 0);  // a finger not down yet is no pointer
    EXPECT_TRUE(probeLeft->events.empty());
    ui.events->PointerDown({200, 300}, 0);
    // The second finger goes down while the first is still held, so the two pointers must keep
    // separate press and hover state.
    ui.events->PointerDown({600, 300}, 1);
    ui.events->PointerUp({200, 300}, 0);
    ui.events->PointerUp({600, 300}, 1);
    // Unlike the mouse, a lifted finger also leaves the object, hence the closing "exit".
    EXPECT_EQ(probeLeft->events, (Events{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(probeRight->events, (Events{"enter", "down", "up", "click", "exit"}));
    // The data kept for a touch is dropped when it lifts.
    EXPECT_EQ(ui.events->pointerData(0), nullptr);
}

TEST(UiPointer, HoverFollowsUiThatMovesUnderAStillMouse) {
    UiTestScene ui;
    GameObject& panel = ui.Element("Panel", {0, 0}, {100, 100});
    panel.AddComponent<Image>();
    auto* probe = panel.AddComponent<PointerProbe>();
    ui.events->PointerMove({400, 300});
    // Puts the panel at x 650 to 750, clear of the mouse resting at x 400.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
    // No pointer call is made after the move, so the exit has to come from the hover check done
    // during the frame.
    ui.Step();
    EXPECT_EQ(probe->events, (Events{"enter", "exit"}));
}
