/*
 * Drives the editor for on-screen buttons through opening, dragging, scaling and closing, and
 * checks what reaches the current layout and the preference text. Activating the editor object and
 * running a frame opens it. Deactivating it and running another frame stores every button's place
 * and scale, so the tests read Stored() only after Close(). The places given when the buttons are
 * built are the ones a reset returns to.
 */
#include "OptionsTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/ui/DraggableMobileButton.hpp"
#include "game/ui/LayoutStore.hpp"
#include "game/ui/MobileControlRebinding.hpp"

using namespace game;
using engine::Vector2;
using optionstest::Widget;

namespace {

// The layout editor over the controls menu, with two draggable buttons placed by the scene.
class LayoutEditorTest : public ::testing::Test {
  protected:
    LayoutEditorTest() {
        // Indexing alone inserts a DEFAULT layout with default values, so there is a layout for
        // the editor to store into.
        GlobalVariables::Layouts["DEFAULT"];
        menu = e.CreateGameObject("Controls").AddComponent<engine::CanvasGroup>();
        editorObject = &e.CreateGameObject("Editor");
        // Switched off before the component is added, so the first Open() is its first activation
        // and finds the references and buttons already set.
        editorObject->SetActive(false);
        editor = editorObject->AddComponent<MobileControlRebinding>();
        editor->rebindCanvasGroup = engine::HandleOf(menu);
        editor->instructionsObject = e.CreateGameObject("Instructions", &editorObject->transform()).handle();
        editor->scaleSizeObject = e.CreateGameObject("Scale", &editorObject->transform()).handle();
        editor->scalePercentageText = engine::HandleOf(Widget<engine::Text>(e, "Percent", editorObject));
        editor->scaleSlider = engine::HandleOf(Widget<engine::Slider>(e, "Slider", editorObject));
        editor->scaleSlider->SetRange(0.5f, 2.0f);
        left = Button("left", {-300, 80});
        jump = Button("jump", {300, 80});
    }

    DraggableMobileButton* Button(const std::string& id, Vector2 at) {
        engine::GameObject& go = e.CreateGameObject(id, &editorObject->transform());
        engine::RectTransform::Ensure(go).SetAnchoredPosition(at);
        go.AddComponent<engine::Image>();
        auto* b = go.AddComponent<DraggableMobileButton>();
        b->buttonID = id;
        return b;
    }
    void Open() {
        editorObject->SetActive(true);
        rig.Frames(1);
    }
    void Close() {
        editorObject->SetActive(false);
        rig.Frames(1);
    }
    // The button moves by the difference between the two points, not to the second one, so the
    // points need not lie on it. From (10, 10) to (60, -20) moves it by (50, -30), while equal
    // points only select it.
    void Drag(DraggableMobileButton* b, Vector2 from, Vector2 to) {
        engine::PointerEventData data;
        data.position = from;
        b->OnPointerDown(data);
        data.position = to;
        b->OnDrag(data);
    }
    const std::map<std::string, MobileButtonData>& Stored() {
        return GlobalVariables::currentLayout().mobileData.buttonData;
    }

    // Must stay above e: members are initialised in the order they are declared, and e refers to
    // the engine inside rig.
    coretest::Rig rig;
    engine::Engine& e = rig.engine();
    engine::CanvasGroup* menu = nullptr;
    engine::GameObject* editorObject = nullptr;
    MobileControlRebinding* editor = nullptr;
    DraggableMobileButton* left = nullptr;
    DraggableMobileButton* jump = nullptr;
};

TEST_F(LayoutEditorTest, ClosingWithoutChangesStoresEveryButtonWhereItIs) {
    Open();
    EXPECT_FALSE(menu->interactable);
    // Nothing is selected right after opening, so the instructions show in place of the scale
    // controls.
    EXPECT_TRUE(editor->instructionsObject->activeSelf());
    EXPECT_FALSE(editor->scaleSizeObject->activeSelf());
    Close();
    EXPECT_TRUE(menu->interactable);
    ASSERT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Stored().at("left").position(), Vector2(-300, 80));
    EXPECT_FLOAT_EQ(Stored().at("jump").scale, 1.0f);
    // Looks in the preference text as well, since the checks above would pass with the change held
    // in memory only.
    EXPECT_NE(
        rig.prefs().GetString("rebindLayouts").find("\"left\":{\"posX\":-300.0,\"posY\":80.0,\"scale\":1.0}"),
        std::string::npos);
}

TEST_F(LayoutEditorTest, ADraggedAndScaledButtonIsStoredAndAResetGoesBackToTheScene) {
    Open();
    const Vector2 at = jump->GetComponent<engine::RectTransform>()->anchoredPosition();
    Drag(jump, {10, 10}, {60, -20});
    EXPECT_EQ(jump->GetComponent<engine::RectTransform>()->anchoredPosition(), at + Vector2(50, -30));
    EXPECT_EQ(jump->image->color, (engine::Color{1.0f, 0.5f, 0.5f, 1.0f}));
    // The slider acts on the button touched last, which is jump.
    editor->scaleSlider->SetValue(0.75f);
    EXPECT_EQ(editor->scalePercentageText->text, "75%");
    EXPECT_FLOAT_EQ(jump->transform().localScale().x, 0.75f);
    // Touching the other button: the first turns white, the slider shows the second's scale.
    Drag(left, {0, 0}, {0, 0});
    EXPECT_EQ(jump->image->color, engine::Color::white());
    EXPECT_FLOAT_EQ(editor->scaleSlider->value(), 1.0f);
    Close();
    EXPECT_FLOAT_EQ(Stored().at("jump").scale, 0.75f);
    // The start (300, 80) plus the drag of (50, -30).
    EXPECT_EQ(Stored().at("jump").position(), Vector2(350, 50));

    // Opened again: the stored place is applied, the menu behind is locked again, nothing selected.
    Open();
    EXPECT_FALSE(menu->interactable) << "locked on every opening";
    EXPECT_TRUE(editor->instructionsObject->activeSelf());
    EXPECT_EQ(jump->GetComponent<engine::RectTransform>()->anchoredPosition(), Vector2(350, 50));
    // The reset is stored by the closing that follows it.
    editor->ResetButtons();
    Close();
    EXPECT_EQ(Stored().at("jump").position(), Vector2(300, 80));
    EXPECT_FLOAT_EQ(Stored().at("jump").scale, 1.0f);
}

TEST_F(LayoutEditorTest, ARepeatedIdKeepsTheFirstAndStillSavesAndUnlocks) {
    // Comes after the fixture's own left button and at another place, so the stored position tells
    // which of the two was kept.
    Button("left", {0, 0});
    engine::LogCapture log;
    Open();
    Close();
    EXPECT_TRUE(log.Contains("'left' is used twice"));
    EXPECT_EQ(Stored().at("left").position(), Vector2(-300, 80));
    EXPECT_TRUE(menu->interactable);
}

}  // namespace
