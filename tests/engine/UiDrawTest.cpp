/*
 * Builds small canvases, steps the UI and reads the draw list that comes out, either from the UI
 * module or through a backend that records names. The order of the list is the painting order, so
 * later entries cover earlier ones. The tests follow colour, alpha, clip and texture rectangle
 * from the components into the commands, and check that the pointer respects the same clipping.
 */
#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiRenderBackend.hpp"

using namespace engine;

namespace {

// Stands in for a renderer and keeps only the names of the drawn objects, in order.
struct RecordingBackend : UiRenderBackend {
    std::vector<std::string> drawn;
    void DrawUi(const std::vector<UiDrawCommand>& commands) override {
        // Only the latest frame is kept, so running several frames does not pile up names.
        drawn.clear();
        for (const auto& c : commands) drawn.push_back(c.source->name());
    }
};

// Returns the first command of that name, or null. The pointer leads into the list itself and must
// not be used after the list changes.
const UiDrawCommand* Find(const std::vector<UiDrawCommand>& list, const std::string& name) {
    for (const auto& c : list)
        if (c.source->name() == name) return &c;
    return nullptr;
}

}  // namespace

TEST(UiDraw, CanvasesBySortOrderThenSiblingsInOrder) {
    UiTestScene ui;
    RecordingBackend backend;
    ui.engine.Module<UiModule>().SetRenderBackend(&backend);
    GameObject& cover = ui.engine.CreateGameObject("Cover Canvas");
    // Made before the HUD but sorted above it, so a list in creation order would fail the test.
    cover.AddComponent<Canvas>()->sortingOrder = 100;
    ui.Element("Fade", {0, 0}, {800, 600}, &cover).AddComponent<Image>();
    GameObject& hud = ui.engine.CreateGameObject("HUD Canvas");
    hud.AddComponent<Canvas>()->sortingOrder = 1;
    ui.Element("Lives", {0, 0}, {50, 50}, &hud).AddComponent<Text>()->text = "<mspace=0.8em>3";
    ui.Element("Back", {0, 0}, {100, 100}).AddComponent<Image>();
    GameObject& front = ui.Element("Front", {0, 0}, {100, 100});
    front.AddComponent<Image>();
    ui.Element("Hidden", {0, 0}, {10, 10}).AddComponent<Image>();
    ui.engine.Find("Hidden")->SetActive(false);
    // The first sibling is drawn first and therefore lies underneath, despite its name.
    front.transform().SetAsFirstSibling();
    ui.Step();
    EXPECT_EQ(backend.drawn, (std::vector<std::string>{"Front", "Back", "Lives", "Fade"}));
    // The markup reaches the command untouched; reading the tags is left to whoever draws the
    // text.
    EXPECT_EQ(Find(ui.engine.Module<UiModule>().drawList(), "Lives")->text, "<mspace=0.8em>3");
}

TEST(UiDraw, GroupAlphaTintsAndMasks) {
    UiTestScene ui;
    GameObject& group = ui.Element("Group", {0, 0}, {200, 200});
    group.AddComponent<CanvasGroup>()->alpha = 0.5f;
    group.AddComponent<RectMask2D>();
    auto* img = ui.Element("Img", {100, 0}, {100, 100}, &group).AddComponent<Image>();
    img->color = Color(1, 0, 0, 0.8f);
    auto* raw = ui.Element("Raw", {0, 0}, {50, 50}, &group).AddComponent<RawImage>();
    raw->uvRect = Rect(0.25f, 0, 1, 1);
    ui.Step();
    const auto& list = ui.engine.Module<UiModule>().drawList();
    const UiDrawCommand* c = Find(list, "Img");
    ASSERT_TRUE(c);
    // The group's alpha multiplies the image's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(c->color.a, 0.4f);
    ASSERT_TRUE(c->clip.has_value());
    // The group is 200 wide around x = 400, so its mask ends at 500, while the image runs from 450
    // to 550.
    EXPECT_FLOAT_EQ(c->clip->xMax(), 500.0f);
    EXPECT_EQ(Find(list, "Raw")->uvRect.x, 0.25f);
    // Clipped away parts take no pointer.
    ui.events->PointerMove({520, 300});
    // 520 lies inside the image but beyond the mask's edge at 500.
    EXPECT_EQ(ui.events->PointerOver(), nullptr);
    ui.events->PointerMove({480, 300});
    EXPECT_EQ(ui.events->PointerOver(), &img->gameObject());
}

TEST(UiDraw, WidgetStatesTintTheirGraphicAndASwitchedOffButtonStaysDrawn) {
    UiTestScene ui;
    auto& button = ui.Widget<Button>("B", {0, 0});
    button.colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    auto& toggle = ui.Widget<Toggle>("T", {0, 100});
    toggle.graphic =
        HandleOf(ui.Element("Check", {0, 0}, {20, 20}, &toggle.gameObject()).AddComponent<Image>());
    toggle.SetIsOnWithoutNotify(false);
    button.SetInteractable(false);
    ui.Step();
    const auto& list = ui.engine.Module<UiModule>().drawList();
    EXPECT_FLOAT_EQ(Find(list, "B")->color.a, 0.5f);
    // The check mark of a switched-off toggle stays in the list with alpha 0; it is not left out.
    EXPECT_FLOAT_EQ(Find(list, "Check")->color.a, 0.0f);
    button.SetInteractable(true);
    // This turns off the button component only. The image beside it does the drawing and must stay
    // in the list.
    button.SetEnabled(false);
    toggle.SetIsOn(true);
    ui.Step();
    ASSERT_TRUE(Find(ui.engine.Module<UiModule>().drawList(), "B"));
    EXPECT_FLOAT_EQ(Find(ui.engine.Module<UiModule>().drawList(), "Check")->color.a, 1.0f);
}
