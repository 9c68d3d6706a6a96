/*
 * Places rectangles through anchors, pivots, canvas scaling, layout groups and scene data, and
 * compares their screen bounds with worked pixel values. An anchored position runs from the anchor
 * point in the parent to the child's own pivot, so one stored value can give different screen
 * places as the parent changes size. After a change of screen size or scaler the tests step the UI
 * before reading bounds, while a layout can also be forced at once.
 */
#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/LayoutRebuilder.hpp"

using namespace engine;

namespace {

// Allows a thousandth of a pixel for rounding.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST(UiLayout, CanvasCoversTheScreenWithLowerLeftOrigin) {
    UiTestScene ui(1920, 1080);
    // The corners start at the lower left and go round, so index 2 is the opposite one at the top
    // right.
    const auto corners = ui.canvas->rectTransform().GetWorldCorners();
    ExpectNear(corners[0].xy(), {0, 0});
    ExpectNear(corners[2].xy(), {1920, 1080});
    EXPECT_EQ(ui.canvas->pixelRect().width, 1920.0f);
    EXPECT_EQ(ui.canvas->pixelRect().height, 1080.0f);
}

TEST(UiLayout, AnchorsPivotAndAnchoredPositionPlaceTheRect) {
    // The first five values are set on the element; the last two are the expected bounds on the
    // 800 x 600 screen.
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 worldMin, worldMax;
    };
    const Case cases[] = {
        // Centred element.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {0, 0}, {350, 280}, {450, 320}},
        // Lower-left anchor, lower-left pivot: the anchored position is the corner.
        {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 20}, {10, 20}, {60, 70}},
        // Top-right anchor with a top-right pivot, pulled in by (-10, -10).
        {{1, 1}, {1, 1}, {1, 1}, {100, 30}, {-10, -10}, {690, 560}, {790, 590}},
        // Stretched across the width with 20 px margins, 40 high at the bottom.
        {{0, 0}, {1, 0}, {0.5f, 0}, {-40, 40}, {0, 0}, {20, 0}, {780, 40}},
    };
    // Pivot point = anchor + anchored position, and size = anchor span + sizeDelta. In the third
    // case the pivot lands at (800 - 10, 600 - 10) = (790, 590), which is the upper corner. In the
    // fourth the width is 800 - 40 = 760 around x = 400, so it runs from 20 to 780.
    for (const Case& c : cases) {
        UiTestScene ui;
        GameObject& go = ui.engine.CreateGameObject("E", &ui.canvasObject->transform());
        auto& rt = RectTransform::Ensure(go);
        rt.SetAnchorMin(c.anchorMin);
        rt.SetAnchorMax(c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        // Set last, so that it is measured from the final anchors and pivot.
        rt.SetAnchoredPosition(c.anchored);
        const Rect b = rt.WorldBounds();
        ExpectNear(b.min(), c.worldMin);
        ExpectNear(b.max(), c.worldMax);
        ExpectNear(rt.anchoredPosition(), c.anchored);
    }
}

TEST(UiLayout, ScreenResizeKeepsAnchoredPositionsAndStretchedSizes) {
    UiTestScene ui(800, 600);
    GameObject& corner = ui.Element("TopRight", {-10, -10}, {100, 30});
    auto& rt = *corner.GetComponent<RectTransform>();
    rt.SetAnchors({1, 1});
    rt.SetPivot({1, 1});
    // Set again because the anchors and pivot have changed since the element was made.
    rt.SetAnchoredPosition({-10, -10});
    // With anchors at both sides, a width of 0 means exactly as wide as the parent: 800 at first,
    // 1280 after the resize.
    GameObject& bar = ui.Element("Bar", {0, 0}, {0, 20});
    auto& brt = *bar.GetComponent<RectTransform>();
    brt.SetAnchorMin({0, 0});
    brt.SetAnchorMax({1, 0});
    brt.SetPivot({0.5f, 0});
    brt.SetAnchoredPosition({0, 0});

    ui.engine.display().SetSize(1280, 720);
    ui.Step();
    ExpectNear(rt.anchoredPosition(), {-10, -10});
    // The new corner (1280, 720) pulled in by 10 on both axes.
    ExpectNear(rt.WorldBounds().max(), {1270, 710});
    EXPECT_NEAR(brt.WorldBounds().width, 1280.0f, 1e-3f);
}

TEST(UiLayout, ScalerScalesCanvasUnits) {
    UiTestScene ui(1600, 1200);
    auto* scaler = ui.canvasObject->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    ui.Step();
    // Width and height both give 2 (1600 / 800 and 1200 / 600), so the result does not depend on
    // how the scaler weighs them.
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 2.0f);
    GameObject& e = ui.Element("E", {0, 0}, {100, 100});
    ExpectNear(e.GetComponent<RectTransform>()->WorldBounds().size(), {200, 200});
    EXPECT_FLOAT_EQ(CanvasScaler().ScaleFor(1920, 1080), 1.0f);  // defaults: 1 unit = 1 pixel
}

TEST(UiLayout, ScreenPointConversionsFollowRotationAndScale) {
    UiTestScene ui;
    GameObject& e = ui.Element("E", {0, 0}, {100, 50});
    e.transform().SetLocalEulerAngles({0, 0, 90});
    e.transform().SetLocalScale({2, 2, 1});
    auto& rt = *e.GetComponent<RectTransform>();
    // Turned a quarter and doubled: 100 high, 200 wide becomes 100 wide, 200 high on screen.
    ExpectNear(rt.WorldBounds().size(), {100, 200});
    // On screen the rect covers x 350 to 450 and y 200 to 400. Unturned and unscaled it would end
    // at y = 325 and miss this point.
    EXPECT_TRUE(rt.ContainsScreenPoint({400, 390}));
    EXPECT_FALSE(rt.ContainsScreenPoint({460, 300}));
    // The point is 50 px above the centre. Turned back a quarter it lies along local x, and the
    // scale of 2 halves it to 25.
    ExpectNear(rt.ScreenPointToLocalPoint({400, 350}), {25, 0});
    const auto corners = rt.GetWorldCorners();
    // The local corner (-50, -25) doubles to (-100, -50), turns into (50, -100) and is added to
    // the centre (400, 300).
    ExpectNear(corners[0].xy(), {450, 200});  // bottom-left of the rect, turned
}

TEST(UiLayout, SceneDataAnchoredPositionsDoNotDependOnObjectOrder) {
    Engine e;
    // Set before the build, so the canvas measures 800 x 600 from the start.
    e.display().SetSize(800, 600);
    // The child comes before its parent in the file.
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"id": 2, "name": "Child", "parent": 3, "components": [{"type": "RectTransform", "fields":
            {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [10, 10], "anchoredPosition": [-5, -5]}}]},
        {"id": 3, "name": "Panel", "parent": 1, "components": [{"type": "RectTransform", "fields":
            {"sizeDelta": [200, 100], "anchoredPosition": [100, 0]}}]},
        {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]}
    ]})");
    // Child names a parent that comes later, and its anchored position depends on that parent's
    // size. It can only be turned into a place once Panel and Canvas are known.
    SceneLoader::Build(e, scene, "inline", nullptr);
    e.Frame(1.0f / 60.0f);
    auto* child = e.Find("Child")->GetComponent<RectTransform>();
    // Panel centred at (500, 300), 200 x 100: its top-right corner is (600, 350).
    ExpectNear(child->WorldBounds().max(), {595, 345});
    ExpectNear(child->anchoredPosition(), {-5, -5});
}

TEST(UiLayout, LayoutGroupsArrangeNowOnRequestAndOtherwiseBeforeDrawing) {
    UiTestScene ui;
    GameObject& row = ui.Element("Row", {0, 0}, {300, 50});
    auto* group = row.AddComponent<HorizontalLayoutGroup>();
    group->padding.left = 10;
    group->spacing = 5;
    group->childAlignment = TextAnchor::MiddleLeft;
    GameObject& a = ui.Element("A", {0, 0}, {40, 20}, &row);
    GameObject& hidden = ui.Element("Hidden", {0, 0}, {40, 20}, &row);
    // Placed between A and B to show that an inactive child takes up no room.
    hidden.SetActive(false);
    GameObject& b = ui.Element("B", {0, 0}, {60, 30}, &row);

    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.GetComponent<RectTransform>());
    // Row spans x 250..550, y 275..325.
    ExpectNear(a.GetComponent<RectTransform>()->WorldBounds().min(), {260, 290});
    // A starts at 250 + 10 = 260 and ends at 300; the spacing puts B at 305. Counting the hidden
    // child would push it to 350. Both are centred on y = 300, so the taller B starts lower.
    ExpectNear(b.GetComponent<RectTransform>()->WorldBounds().min(), {305, 285});

    GameObject& column = ui.Element("Column", {0, 0}, {100, 200});
    auto* vgroup = column.AddComponent<VerticalLayoutGroup>();
    vgroup->padding.top = 10;
    vgroup->spacing = 10;
    vgroup->childAlignment = TextAnchor::UpperCenter;
    GameObject& first = ui.Element("First", {0, 0}, {50, 30}, &column);
    GameObject& second = ui.Element("Second", {0, 0}, {80, 30}, &column);
    // Nothing forces the layout here; the step arranges the column on its own.
    ui.Step();
    // Column spans y 200..400: first below the top padding, second under it, both centred in x.
    ExpectNear(first.GetComponent<RectTransform>()->WorldBounds().min(), {375, 360});
    // First takes y 360 to 390 below the padding, and the gap of 10 leaves 320 to 350 for Second.
    // Centred on x = 400, a width of 80 starts at 360.
    ExpectNear(second.GetComponent<RectTransform>()->WorldBounds().min(), {360, 320});
}

TEST(UiLayout, PlacementOrMoveBeforeFirstUseWinsOverDataAnchoredPosition) {
    UiTestScene ui;
    const auto data = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Tile", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [10, 10], "anchoredPosition": [50, 50]}},
        {"type": "RawImage"}]}]})");
    auto placed = SceneLoader::Build(ui.engine, data, "inline", &ui.canvasObject->transform());
    // Read straight after the build, with no step between, the value is the one from the data.
    ExpectNear(placed[0]->GetComponent<RectTransform>()->anchoredPosition(), {50, 50});

    const SceneLoader::Placement at{{100, 200, 0}, {}};
    // The placement gives a world position and must win over the data's (50, 50), which would put
    // the centre at (450, 350).
    auto copy = SceneLoader::Build(ui.engine, data, "inline", &ui.canvasObject->transform(), &at);
    ui.Step();
    ExpectNear(copy[0]->GetComponent<RectTransform>()->WorldBounds().center(), {100, 200});

    auto moved = SceneLoader::Build(ui.engine, data, "inline", &ui.canvasObject->transform());
    // Nothing has used the tile's rectangle yet, so the data position could still be applied in
    // the step below. The move has to cancel it, or the tile would jump back to (450, 350).
    moved[0]->transform().SetPosition({30, 40, 0});
    ui.Step();
    ExpectNear(moved[0]->GetComponent<RectTransform>()->WorldBounds().center(), {30, 40});
}
