/*
 * Drives the key rebinding menu and the widgets around it one frame at a time, on an engine that
 * reads the game's own content. The fixture builds a menu entry with its labels and overlay, and a
 * test starts a rebind, feeds it simulated keys and steps frames. Results are then read from two
 * places that must agree: the overrides on the action asset, which test and entry share, and the
 * text or sprites on screen. Later tests cover the opacity labels, the pause block, the arrow pad
 * and the input display in the same way.
 */
#include "OptionsTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputBinding.hpp"
#include "engine/input/RebindingOperation.hpp"
#include "game/ui/DPadHighlighter.hpp"
#include "game/ui/InputActionUIHandler.hpp"
#include "game/ui/OptionsGameManager.hpp"
#include "game/ui/RebindActionUI.hpp"
#include "game/ui/RebindOverlay.hpp"
#include "game/ui/RebindSettings.hpp"
#include "game/ui/UnpauseBlockingWindow.hpp"

using namespace game;
using optionstest::Widget;

namespace {

// Names the binding that heads the composite; its parts sit at the indexes right after it in the
// action's binding list.
constexpr const char* MoveArrows = "f542b151-8b20-499c-ab01-5a285822e2f2";

// A rebinding entry with its labels and overlay, on the game's own action set.
class ControlsMenuTest : public ::testing::Test {
  protected:
    // The rig has to be declared first, because members are initialised in order and the
    // references below point into its engine. The log capture comes last, once the engine is up.
    coretest::Rig rig{PIMBO_CONTENT_DIR};
    engine::Engine& e = rig.engine();
    engine::InputSystem& input = e.Module<engine::InputSystem>();
    engine::InputActionAsset& actions = optionstest::Actions(e);
    engine::LogCapture log;

    // The object is kept inactive while its fields are filled and switched on last, so whatever
    // the entry does on being enabled finds its action, labels and overlay in place.
    RebindActionUI* Entry(const std::string& action, const std::string& bindingId) {
        engine::GameObject& go = e.CreateGameObject("Entry " + action);
        go.SetActive(false);
        auto* entry = go.AddComponent<RebindActionUI>();
        // This shared pointer points at the action but owns the whole asset, so the action cannot
        // be freed while the entry still refers to it.
        entry->m_Action = std::shared_ptr<engine::InputAction>(
            e.Module<engine::InputSystem>().LoadAsset(RebindSaveLoad::ActionsPath),
            actions.FindAction(action));
        entry->m_BindingId = bindingId;
        entry->m_ActionLabel = engine::HandleOf(Widget<engine::Text>(e, "Label", &go));
        entry->m_BindingText = engine::HandleOf(Widget<engine::Text>(e, "Binding", &go));
        engine::GameObject& overlay = e.CreateGameObject("Overlay");
        overlay.SetActive(false);
        auto* o = overlay.AddComponent<RebindOverlay>();
        o->timerTexts.push_back(engine::HandleOf(Widget<engine::Text>(e, "Timer", &overlay)));
        entry->m_RebindOverlay = overlay.handle();
        go.SetActive(true);
        return entry;
    }
    engine::InputAction& Jump() { return *actions.FindAction("Pimbomove/Jump"); }
    int JumpKey() { return Jump().FindBinding(optionstest::JumpKeyboardBinding); }
    // The key is held for one frame and released, then 20 frames pass, a third of a second at 60
    // frames a second. Without that wait the rebind would not yet have settled on the key.
    void Tap(const std::string& control) {
        input.Press(control);
        rig.Frames(1);
        input.Release(control);
        rig.Frames(20);  // past the wait for a better match
    }
};

TEST_F(ControlsMenuTest, AKeyIsTakenAndTheMouseIsNot) {
    RebindActionUI* entry = Entry("Pimbomove/Jump", optionstest::JumpKeyboardBinding);
    rig.Frames(1);
    EXPECT_EQ(entry->m_ActionLabel->text, "Jump");
    EXPECT_EQ(entry->m_BindingText->text, "Space");
    entry->StartInteractiveRebind();
    EXPECT_FALSE(Jump().enabled());
    EXPECT_TRUE(entry->m_RebindOverlay->activeSelf());
    // The button is held for 30 frames, longer than the 20 that Tap allows a key, so a mouse
    // button that was accepted would have ended the rebind by now.
    input.SetMouseButton(0, true);
    rig.Frames(30);
    input.SetMouseButton(0, false);
    rig.Frames(1);
    EXPECT_TRUE(entry->ongoingRebind()) << "a mouse button is not taken";
    // Only the first character is checked, since the number of dots may differ from frame to
    // frame.
    EXPECT_EQ(entry->m_BindingText->text.find('.'), 0u) << "dots while waiting";
    Tap("<Keyboard>/k");
    EXPECT_FALSE(entry->ongoingRebind());
    EXPECT_EQ(*Jump().binding(JumpKey()).overridePath, "<Keyboard>/k");
    EXPECT_EQ(entry->m_BindingText->text, "K");
    EXPECT_FALSE(entry->m_RebindOverlay->activeSelf());
    EXPECT_TRUE(Jump().enabled());
    // No frame is run after the reset, so the label has to be refreshed within the call itself.
    entry->ResetToDefault();
    EXPECT_FALSE(Jump().binding(JumpKey()).hasOverride());
    EXPECT_EQ(entry->m_BindingText->text, "Space");
}

TEST_F(ControlsMenuTest, TheOverlayCancelsAfterFiveSecondsOfRealTimeEvenWhilePaused) {
    // An override set beforehand tells two outcomes apart: after the cancel the binding must read
    // Space, its default, and not go back to Q.
    Jump().ApplyBindingOverride(JumpKey(), "<Keyboard>/q");
    RebindActionUI* entry = Entry("Pimbomove/Jump", optionstest::JumpKeyboardBinding);
    rig.Frames(1);
    // With the time scale at zero, scaled time stands still, so the countdown can finish only if
    // it runs on real time.
    e.time().SetTimeScale(0.0f);
    entry->StartInteractiveRebind();
    auto* overlay = entry->m_RebindOverlay->GetComponent<RebindOverlay>();
    std::vector<std::string> shown;
    // The limit of 360 frames is six seconds, one more than the countdown, so an overlay that
    // never cancels fails the test instead of hanging it.
    for (int frame = 0; frame < 6 * 60 && entry->ongoingRebind(); ++frame) {
        rig.Frames(1);
        const std::string t = overlay->timerTexts[0]->text;
        // A text is kept only when it differs from the last one, which reduces some 300 frames to
        // the six numbers shown.
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_FALSE(entry->ongoingRebind());
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(log.Count("cancelling"), 1);
    EXPECT_FALSE(Jump().binding(JumpKey()).hasOverride())
        << "the earlier override went with the rebind's start";
    EXPECT_EQ(entry->m_BindingText->text, "Space");
    EXPECT_TRUE(Jump().enabled());
    EXPECT_FALSE(entry->m_RebindOverlay->activeSelf());
}

TEST_F(ControlsMenuTest, AnOverlayWithoutItsEntryCancelsOnce) {
    engine::GameObject& go = e.CreateGameObject("Overlay");
    go.AddComponent<RebindOverlay>();
    // Seven seconds is two past the countdown, time enough for a repeated cancel to show up as a
    // second log line.
    rig.Frames(7 * 60);
    EXPECT_EQ(log.Count("cancelling"), 1);
}

TEST_F(ControlsMenuTest, ACompositeIsReboundPartByPartAndACancelStopsTheChain) {
    RebindActionUI* entry = Entry("Pimbomove/Move", MoveArrows);
    engine::InputAction& move = *actions.FindAction("Pimbomove/Move");
    const int composite = move.FindBinding(MoveArrows);
    rig.Frames(1);
    // One start covers the whole composite: each key taken moves the rebind to the next part
    // without another call. Here A and D fill the parts at +1 and +2, and escape then ends the
    // wait for +3, so +4 is never asked for.
    entry->StartInteractiveRebind();
    Tap("<Keyboard>/a");
    Tap("<Keyboard>/d");
    EXPECT_EQ(*move.binding(composite + 1).overridePath, "<Keyboard>/a");
    EXPECT_EQ(*move.binding(composite + 2).overridePath, "<Keyboard>/d");
    ASSERT_TRUE(entry->ongoingRebind()) << "the third part waits";
    Tap("<Keyboard>/escape");
    EXPECT_FALSE(entry->ongoingRebind());
    EXPECT_FALSE(move.binding(composite + 3).hasOverride());
    EXPECT_FALSE(move.binding(composite + 4).hasOverride());
    EXPECT_TRUE(move.enabled());
    // The reset is asked of the composite but has to clear the overrides on its parts. The save
    // covers the whole action set, so one left behind would show there.
    entry->ResetToDefault();
    EXPECT_EQ(actions.SaveBindingOverridesAsJson(), "");
}

TEST_F(ControlsMenuTest, AnUnknownBindingIsLoggedAndLeavesTheActionOn) {
    RebindActionUI* entry = Entry("Pimbomove/Jump", "00000000-0000-0000-0000-000000000000");
    rig.Frames(1);
    // A successful start turns the action off, so it is switched on here to show that a failed
    // lookup returns before that step.
    Jump().Enable();
    entry->StartInteractiveRebind();
    EXPECT_TRUE(log.Contains("Cannot find binding with ID '00000000-0000-0000-0000-000000000000' on "));
    EXPECT_TRUE(Jump().enabled());
    EXPECT_FALSE(entry->ongoingRebind());
}

TEST_F(ControlsMenuTest, LoadingOverridesRefreshesEveryEntry) {
    RebindActionUI* jump = Entry("Pimbomove/Jump", optionstest::JumpKeyboardBinding);
    RebindActionUI* spin = Entry("Pimbomove/Spin", "5fd6206c-03d0-4b0a-8edb-4142c460c002");
    rig.Frames(1);
    // The overrides go straight to the asset, not through either entry, and no frame follows. Both
    // labels must therefore be refreshed by the load itself.
    actions.LoadBindingOverridesFromJson(
        R"({"bindings":[{"action":"Pimbomove/Jump","id":"4c6258a3-2038-452f-bdf7-c9aafc35cd65","path":"<Keyboard>/j"},)"
        R"({"action":"Pimbomove/Spin","id":"5fd6206c-03d0-4b0a-8edb-4142c460c002","path":"<Keyboard>/c"}]})");
    EXPECT_EQ(jump->m_BindingText->text, "J");
    EXPECT_EQ(spin->m_BindingText->text, "C");
}

TEST_F(ControlsMenuTest, OpacityLabelsRoundHalvesToEven) {
    engine::GameObject& panel = e.CreateGameObject("Controls");
    auto* settings = panel.AddComponent<RebindSettings>();
    auto* pressed = Widget<engine::Slider>(e, "Pressed", &panel);
    auto* unpressed = Widget<engine::Slider>(e, "Unpressed", &panel);
    settings->buttonPressedOpacitySlider = engine::HandleOf(pressed);
    settings->buttonUnpressedOpacitySlider = engine::HandleOf(unpressed);
    settings->buttonPressedOpacityText = engine::HandleOf(Widget<engine::Text>(e, "PressedText", &panel));
    settings->buttonUnpressedOpacityText = engine::HandleOf(Widget<engine::Text>(e, "UnpressedText", &panel));
    rig.Frames(1);
    // The first two cases are halves and together rule out the other roundings: 38.5 goes down to
    // 38, where rounding up would give 39, and 1.5 goes up to 2, where rounding down would give 1.
    const std::pair<float, const char*> cases[] = {
        {0.385f, "38%"}, {0.015f, "2%"}, {0.38f, "38%"}, {1.0f, "100%"}};
    for (const auto& [v, text] : cases) {
        pressed->SetValue(v);
        EXPECT_EQ(settings->buttonPressedOpacityText->text, text) << v;
    }
    // The second slider writes to its own label; 12.5 lies between 12 and 13 and goes to the even
    // 12.
    unpressed->SetValue(0.125f);
    EXPECT_EQ(settings->buttonUnpressedOpacityText->text, "12%");
}

TEST_F(ControlsMenuTest, AWindowOverTheMenuBlocksThePauseKeyUntilItCloses) {
    engine::GameObject& manager = e.CreateGameObject("Options");
    auto* options = manager.AddComponent<OptionsGameManager>();
    auto* settings = e.CreateGameObject("Controls").AddComponent<RebindSettings>();
    options->rebindSettings = engine::HandleOf(settings);
    engine::GameObject& window = e.CreateGameObject("CreateLayout");
    // The window is inactive before it gets its component, so it does not block the pause key
    // until the test opens it.
    window.SetActive(false);
    window.AddComponent<UnpauseBlockingWindow>()->rebindSettings = engine::HandleOf(settings);
    EXPECT_TRUE(options->CanTogglePause());
    window.SetActive(true);
    EXPECT_FALSE(options->CanTogglePause());
    window.SetActive(false);
    // The block outlasts the window by a frame; otherwise the key press that closed it could also
    // toggle the pause.
    EXPECT_FALSE(options->CanTogglePause()) << "not in the frame the window closes: its key is spent";
    rig.Frames(1);
    EXPECT_TRUE(options->CanTogglePause());
}

TEST_F(ControlsMenuTest, TheDPadLightsTheArrowsOfADirection) {
    auto* pad = e.CreateGameObject("DPad").AddComponent<DPadHighlighter>();
    auto idle = coretest::TestSprite();
    auto lit = coretest::TestSprite();
    for (auto* d : {&pad->up, &pad->down, &pad->left, &pad->right}) {
        d->directionImage = engine::HandleOf(Widget<engine::Image>(e, "Arrow"));
        d->idleSprite = idle;
        d->activeSprite = lit;
    }
    // A diagonal lights one arrow per axis: x = 0.7 gives right and y = -0.7 gives down, while the
    // opposite two stay idle.
    pad->UpdateDPad({0.7f, -0.7f});
    EXPECT_EQ(pad->right.directionImage->sprite, lit);
    EXPECT_EQ(pad->down.directionImage->sprite, lit);
    EXPECT_EQ(pad->up.directionImage->sprite, idle);
    EXPECT_EQ(pad->left.directionImage->sprite, idle);
}

TEST_F(ControlsMenuTest, TheInputDisplayAnswersOncePerInputAfterBeingSwitchedAgain) {
    engine::GameObject& go = e.CreateGameObject("Display");
    go.SetActive(false);
    auto* display = go.AddComponent<InputActionUIHandler>();
    InputActionUIHandler::ActionUIBinding binding;
    binding.inputActionReference = std::shared_ptr<engine::InputAction>(
        e.Module<engine::InputSystem>().LoadAsset(RebindSaveLoad::ActionsPath), &Jump());
    binding.uiElement.image = engine::HandleOf(Widget<engine::Image>(e, "JumpPicture"));
    binding.uiElement.idleSprite = coretest::TestSprite();
    binding.uiElement.activeSprite = coretest::TestSprite();
    display->actionBindings.push_back(binding);
    int calls = 0;
    // The listener goes on the stored element because push_back copied the binding; one added to
    // the local afterwards would not reach the display.
    display->actionBindings[0].uiElement.onBooleanInput.AddListener([&](bool) { ++calls; });
    // Switching on, off and on again would leave two subscriptions if the first were not dropped,
    // and a single press would then count twice.
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    input.Press("<Keyboard>/space");
    rig.Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(display->actionBindings[0].uiElement.image->sprite,
              display->actionBindings[0].uiElement.activeSprite);
    input.Release("<Keyboard>/space");
    rig.Frames(1);
    // The release is an input of its own, so the count goes from 1 to 2.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(display->actionBindings[0].uiElement.image->sprite,
              display->actionBindings[0].uiElement.idleSprite);
}

}  // namespace
