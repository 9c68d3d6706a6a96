/*
 * Loads a menu scene from a JSON fixture and operates it through the event system, checking the
 * widgets, status text and layout that result. Most tests share the same path: an input call
 * reaches the selected or pointed-at widget, which changes its own value and writes a line to the
 * Status text. The first two tests call the event system directly, while the last one goes through
 * the input system and so needs engine frames to pass the input on. Every test builds its own
 * scene, so no selection or value carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Localization.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/LocalizedText.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

using namespace engine;

namespace {

struct MenuScene {
    Engine engine{EngineConfig{PIMBO_CONTENT_DIR, {}, true}};
    EventSystem* events = nullptr;
    MenuScene() {
        // The check is non-fatal because gtest's fatal assertions return from the function, which
        // a constructor cannot do.
        EXPECT_TRUE(engine.LoadSceneNow(std::string(PIMBO_FIXTURES_DIR) + "/UiMenu.json"));
        events = EventSystem::current(engine);
        // One frame runs before any test code, so the checks start from a scene that has already
        // been updated once.
        engine.Frame(1.0f / 60.0f);
    }
    std::string selected() const {
        GameObject* s = events->currentSelectedGameObject();
        return s ? s->name() : "";
    }
    std::string status() const { return engine.Find("Status")->GetComponent<Text>()->text; }
    Vector2 Center(const std::string& name) const {
        return engine.Find(name)->GetComponent<RectTransform>()->WorldBounds().center();
    }
};

}  // namespace

TEST(UiMenuScene, KeyboardAndPadWalkTheMenu) {
    MenuScene m;
    ASSERT_NE(m.events, nullptr);
    EXPECT_EQ(m.selected(), "Play");
    m.events->Submit();
    EXPECT_EQ(m.status(), "Play pressed");
    // The push itself moves the selection one step, from Play to Options, with no frame in
    // between. The explicit Down that follows then lands on Fullscreen.
    m.events->SetNavigationInput({0, -1});  // a stick or d-pad held down, released at once
    m.events->SetNavigationInput({0, 0});
    m.events->Navigate(MoveDirection::Down);
    EXPECT_EQ(m.selected(), "Fullscreen");
    m.events->Submit();
    EXPECT_TRUE(m.engine.Find("Fullscreen")->GetComponent<Toggle>()->isOn());
    EXPECT_NE(m.engine.Find("Fullscreen On"), nullptr);
    m.events->Navigate(MoveDirection::Down);
    EXPECT_EQ(m.selected(), "Volume");
    // On the slider, a sideways move changes the value instead of the selection, so Volume is
    // still selected for the next Down.
    m.events->Navigate(MoveDirection::Right);
    EXPECT_NEAR(m.engine.Find("Volume")->GetComponent<Slider>()->value(), 0.9f, 1e-5f);
    EXPECT_EQ(m.status(), "Volume changed");
    m.events->Navigate(MoveDirection::Down);
    EXPECT_EQ(m.selected(), "Quality");
    auto* quality = m.engine.Find("Quality")->GetComponent<Dropdown>();
    EXPECT_EQ(m.engine.Find("Caption")->GetComponent<Text>()->text, "High");
    // The first Submit opens the list, Up steps from High to the entry before it, and the second
    // Submit picks that entry, index 1.
    m.events->Submit();
    m.events->Navigate(MoveDirection::Up);
    m.events->Submit();
    EXPECT_EQ(quality->value(), 1);
    EXPECT_EQ(m.engine.Find("Caption")->GetComponent<Text>()->text, "Medium");
    EXPECT_EQ(m.status(), "Quality changed");
    m.engine.Frame(1.0f / 60.0f);
    m.events->Navigate(MoveDirection::Down);
    EXPECT_EQ(m.selected(), "Quit");
}

TEST(UiMenuScene, MouseAndTouchPressTheButtons) {
    MenuScene m;
    const Vector2 quit = m.Center("Quit");
    m.events->PointerMove(quit);
    m.events->PointerDown(quit);
    m.events->PointerUp(quit);
    EXPECT_EQ(m.status(), "Quit pressed");
    EXPECT_EQ(m.selected(), "Quit");
    const Vector2 options = m.Center("Options");
    // Pointer id 0 stands for a finger. It needs no move first, since the press itself carries the
    // position.
    m.events->PointerDown(options, 0);
    m.events->PointerUp(options, 0);
    EXPECT_EQ(m.status(), "Options pressed");
    // Dragging the volume handle to the track's left end.
    const Vector2 handle = m.Center("Handle");
    m.events->PointerDown(handle);
    // The target is worked out from the centre read before the press, because the handle moves
    // during the drag.
    m.events->PointerMove(handle + Vector2(-400, 0));
    m.events->PointerUp(handle + Vector2(-400, 0));
    EXPECT_FLOAT_EQ(m.engine.Find("Volume")->GetComponent<Slider>()->value(), 0.0f);
}

TEST(UiMenuScene, LayoutFollowsTheScreenSize) {
    MenuScene m;
    m.engine.display().SetSize(1920, 1080);
    // The new size is given a frame to reach the layout before positions are read.
    m.engine.Frame(1.0f / 60.0f);
    // The panel stays centred and the title keeps its place below the top edge.
    EXPECT_NEAR(m.Center("Panel").x, 960.0f, 1e-3f);
    // Y grows upwards from the bottom edge, so 70 below the top of a 1080 high screen is 1010.
    EXPECT_NEAR(m.Center("Title").y, 1080.0f - 70.0f, 1e-3f);
}

TEST(UiMenuScene, LocalisedLabelFollowsTheLocale) {
    MenuScene m;
    Localization& loc = m.engine.localization();
    loc.Set("en", "Default", "Menu_Play", "Play");
    loc.Set("fr", "Default", "Menu_Play", "Jouer");
    loc.Set("fr", "Game Text", "Quit", "Quitter");
    loc.SelectLocale("en");
    GameObject& label = *m.engine.Find("Play Label");
    // No table is set on this component, and it finds its text in the one called "Default".
    auto* localized = label.AddComponent<LocalizedText>();
    localized->SetKey("Menu_Play");
    GameObject& quitLabel = *m.engine.Find("Quit Label");
    auto* fromTable = quitLabel.AddComponent<LocalizedText>();
    fromTable->table = "Game Text";
    fromTable->SetKey("Quit");
    EXPECT_EQ(label.GetComponent<Text>()->text, "Play");
    // Both labels must change during this call, as no frame runs before they are read.
    loc.SelectLocale("fr");
    EXPECT_EQ(label.GetComponent<Text>()->text, "Jouer");
    EXPECT_EQ(quitLabel.GetComponent<Text>()->text, "Quitter");
    // The locale changes while the label is inactive, so the French text would remain if
    // activation did not look the key up again.
    label.SetActive(false);
    loc.SelectLocale("en");
    label.SetActive(true);  // refreshed when it comes back
    EXPECT_EQ(label.GetComponent<Text>()->text, "Play");
}

TEST(UiMenuScene, InputDevicesDriveItThroughTheUiActionMap) {
    MenuScene m;
    InputSystem& input = m.engine.Module<InputSystem>();
    // Press and release each get a frame of their own. Without the second frame, the next tap
    // could not be told apart from a control still held.
    auto tap = [&](const std::string& control) {
        input.Press(control);
        m.engine.Frame(1.0f / 60.0f);
        input.Release(control);
        m.engine.Frame(1.0f / 60.0f);
    };
    tap("<Keyboard>/downArrow");
    EXPECT_EQ(m.selected(), "Options");
    tap("<Keyboard>/enter");
    EXPECT_EQ(m.status(), "Options pressed");
    tap("<Gamepad>/dpad/down");
    EXPECT_EQ(m.selected(), "Fullscreen");
    tap("<Gamepad>/buttonSouth");
    EXPECT_TRUE(m.engine.Find("Fullscreen")->GetComponent<Toggle>()->isOn());

    // A held stick repeats: once at once, again after half a second.
    input.SetStick("<Gamepad>/leftStick", {0, -1});
    // 33 frames last 0.55 s, enough for the immediate move to Volume and the repeat at 0.5 s to
    // Quality, but short of another repeat at 0.6 s.
    m.engine.RunFrames(33, 1.0f / 60.0f);
    input.SetStick("<Gamepad>/leftStick", {0, 0});
    m.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(m.selected(), "Quality");

    input.MoveMouse(m.Center("Play"));
    input.SetMouseButton(0, true);
    m.engine.Frame(1.0f / 60.0f);
    input.SetMouseButton(0, false);
    m.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(m.status(), "Play pressed");

    input.TouchDown(7, m.Center("Quit"));
    m.engine.Frame(1.0f / 60.0f);
    input.TouchUp(7, m.Center("Quit"));
    m.engine.RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(m.status(), "Quit pressed");
}
