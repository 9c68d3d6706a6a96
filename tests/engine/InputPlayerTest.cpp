/*
 * Follows input from a device to gameplay code: a simulated press or stick move is picked up by
 * the next engine frame, PlayerInput runs the matching action, and a handler that InputProbe
 * registered under the action's name is called. The probe keeps both the resulting state and the
 * ordered list of calls, so tests can check what arrived and when. Around that path the tests
 * check control scheme switching, turning input off and on while keys are held, and handing over
 * from one player object to another.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputHandler.hpp"
#include "engine/input/PlayerInput.hpp"

using namespace engine;
using namespace input_test;

namespace {

// A player-like receiver of the gameplay handlers.
class InputProbe : public Component {
  public:
    Vector2 moveInput;
    bool jumpPressed = false;
    bool runPressed = false;
    bool crouchPressed = false;
    int crouchTypeErrors = 0;
    // One entry per callback, action name then phase, as in Move.started. Crouch adds none, so
    // order checks cover the other three handlers.
    std::vector<std::string> calls;

    // PlayerInput can only reach a handler that is bound here; a new method on the probe stays
    // uncalled until it gets a line of its own.
    static void Reflect(TypeBuilder<InputProbe>& t) {
        BindInputHandler(t, "Move", &InputProbe::Move);
        BindInputHandler(t, "Jump", &InputProbe::Jump);
        BindInputHandler(t, "Run", &InputProbe::Run);
        BindInputHandler(t, "Crouch", &InputProbe::Crouch);
    }
    void Move(const CallbackContext& c) {
        calls.push_back("Move." + Phase(c));
        // Read in every phase, including canceled, where the value is zero. That is what brings
        // moveInput back to (0,0) without a separate branch.
        moveInput = c.ReadValue<Vector2>();
    }
    void Jump(const CallbackContext& c) {
        calls.push_back("Jump." + Phase(c));
        if (c.performed()) jumpPressed = true;
        if (c.canceled()) jumpPressed = false;
    }
    void Run(const CallbackContext& c) {
        calls.push_back("Run." + Phase(c));
        if (c.performed()) runPressed = true;
        if (c.canceled()) runPressed = false;
    }
    // The float read fails for the 2D composite; the phases then decide.
    void Crouch(const CallbackContext& c) {
        try {
            crouchPressed = c.ReadValue<float>() > 0.5f;
        } catch (const InputValueTypeError&) {
            ++crouchTypeErrors;
            if (c.performed()) crouchPressed = true;
            if (c.canceled()) crouchPressed = false;
        }
    }
};

class PlayerInputTest : public ::testing::Test {
  protected:
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    InputProbe* probe = nullptr;
    PlayerInput* player = nullptr;

    void SetUp() override {
        // The type has to be registered before the scene loads, because the Player object in the
        // scene carries an InputProbe.
        e.registry().Register<InputProbe>("InputProbe");
        ASSERT_TRUE(e.LoadSceneNow(std::string(PIMBO_FIXTURES_DIR) + "/input_player.json"));
        GameObject* go = e.Find("Player");
        ASSERT_NE(go, nullptr);
        probe = go->GetComponent<InputProbe>();
        player = go->GetComponent<PlayerInput>();
        // A fatal failure in SetUp keeps the test body from running, so tests may use probe,
        // player and its actions without checking them.
        ASSERT_TRUE(probe && player && player->actions);
    }
    void Step() { e.Frame(kDt); }
};

TEST_F(PlayerInputTest, KeyboardAndGamepadBothDriveTheHandlers) {
    EXPECT_TRUE(player->IsInputComponent());
    EXPECT_FALSE(player->IsGameBehaviour());
    input.Press("<Keyboard>/rightArrow");
    Step();
    EXPECT_EQ(probe->moveInput, Vector2(1, 0));
    EXPECT_EQ(player->currentControlScheme(), "Keyboard&Mouse");
    // The key goes up and the stick moves within the same frame, so one Step has to drop the
    // keyboard's value, take the stick's and change the scheme.
    input.Release("<Keyboard>/rightArrow");
    input.SetStick("<Gamepad>/leftStick", {0.0f, -1.0f});
    input.Press("<Gamepad>/buttonSouth");
    Step();
    EXPECT_EQ(probe->moveInput, Vector2(0, -1));
    EXPECT_TRUE(probe->jumpPressed);
    EXPECT_EQ(player->currentControlScheme(), "Gamepad");
    // The device list is replaced on a scheme change, not extended: only the gamepad remains.
    ASSERT_EQ(player->devices().size(), 1u);
    EXPECT_EQ(player->devices()[0].kind, DeviceKind::Gamepad);
}

TEST_F(PlayerInputTest, CrouchFallsBackToPhasesForTheComposite) {
    input.Press("<Keyboard>/downArrow");
    Step();
    EXPECT_TRUE(probe->crouchPressed);
    EXPECT_GT(probe->crouchTypeErrors, 0);
    input.Release("<Keyboard>/downArrow");
    Step();
    EXPECT_FALSE(probe->crouchPressed);
    // The count is remembered because the arrow key has already raised it. Down on the D-pad is
    // bound directly, so the float read succeeds and the count must stay where it was.
    const int errors = probe->crouchTypeErrors;
    input.Press("<Gamepad>/dpad/down");
    Step();
    EXPECT_TRUE(probe->crouchPressed);
    EXPECT_EQ(probe->crouchTypeErrors, errors);  // a plain control reads as a float
}

TEST_F(PlayerInputTest, SwitchingOffCancelsAndSwitchingOnResendsHeldValues) {
    input.Press("<Keyboard>/rightArrow");
    input.Press("<Keyboard>/space");
    input.Press("<Keyboard>/shift");
    Step();
    // Drops the started and performed calls of the three presses, leaving only what switching off
    // sends.
    probe->calls.clear();
    // The pause menu's DisableInputs.
    player->DeactivateInput();
    player->SetEnabled(false);
    // The cancels arrive inside the two calls above, with no frame run in between, so the probe's
    // state is already reset here.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Move.canceled", "Run.canceled", "Jump.canceled"}));
    EXPECT_EQ(probe->moveInput, Vector2(0, 0));
    EXPECT_FALSE(probe->jumpPressed);
    EXPECT_FALSE(probe->runPressed);
    Step();
    probe->calls.clear();
    // EnableInputs: only the initial-state-check actions send what is still held.
    player->SetEnabled(true);
    player->ActivateInput();
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"Move.started", "Move.performed", "Run.started", "Run.performed"}));
    EXPECT_EQ(probe->moveInput, Vector2(1, 0));
    EXPECT_TRUE(probe->runPressed);
    // Space is still held, but Jump is not among the actions that check their initial state; it
    // needs a new press. Otherwise closing the menu with the key down would make the player jump.
    EXPECT_FALSE(probe->jumpPressed);
}

TEST_F(PlayerInputTest, HandlersReachASwitchedOffPlayer) {
    // Delivery does not depend on the receiver's enabled flag; only PlayerInput's own state
    // decides.
    probe->SetEnabled(false);
    input.Press("<Keyboard>/space");
    Step();
    EXPECT_TRUE(probe->jumpPressed);
}

TEST_F(PlayerInputTest, ANewFormTakesOverInTheSameFrame) {
    input.Press("<Keyboard>/rightArrow");
    Step();
    LogCapture log;  // the new component is switched on before its actions are set
    GameObject& next = e.CreateGameObject("Next");
    auto* nextProbe = next.AddComponent<InputProbe>();
    auto* nextInput = next.AddComponent<PlayerInput>();
    nextInput->actions = player->actions;
    // The component was switched on by AddComponent, when it had no actions. Turning it off and on
    // again makes it start with the ones just assigned.
    nextInput->SetEnabled(false);
    nextInput->SetEnabled(true);
    // Scheme and devices are read from the old player, so this has to happen before it is
    // destroyed.
    EXPECT_TRUE(nextInput->SwitchCurrentControlScheme(player->currentControlScheme(), player->devices()));
    EXPECT_EQ(nextInput->currentControlScheme(), player->currentControlScheme());
    e.Destroy(player->gameObject());
    Step();
    input.Press("<Keyboard>/space");
    Step();
    EXPECT_TRUE(nextProbe->jumpPressed);
    // The old player's removal must not switch off the map the new one is using.
    EXPECT_TRUE(nextInput->currentActionMap()->enabled());
}

TEST_F(PlayerInputTest, SwitchingToDevicesNoSchemeTakesFails) {
    EXPECT_FALSE(player->SwitchCurrentControlScheme(std::vector<InputDevice>{}));
    const int pad = input.AddGamepad();
    // Taken after AddGamepad so that the new pad is in the list.
    const auto all = input.deviceList();
    std::vector<InputDevice> mixed;
    for (const InputDevice& d : all) {
        // The pad alone is accepted further down, so it is the touchscreen beside it that makes
        // this set fit no scheme.
        if (d.id == pad || d.kind == DeviceKind::Touchscreen) mixed.push_back(d);
    }
    EXPECT_FALSE(player->SwitchCurrentControlScheme(mixed));
    EXPECT_FALSE(player->SwitchCurrentControlScheme("NoSuchScheme", {}));
    std::vector<InputDevice> padOnly;
    for (const InputDevice& d : all) {
        if (d.id == pad) padOnly.push_back(d);
    }
    EXPECT_TRUE(player->SwitchCurrentControlScheme(padOnly));
    EXPECT_EQ(player->currentControlScheme(), "Gamepad");
}

TEST(PlayerInput, WithoutActionsItReportsAndDoesNothing) {
    LogCapture log;
    Engine e;
    GameObject& go = e.CreateGameObject("P");
    auto* p = go.AddComponent<PlayerInput>();
    // With no actions the component reports its error as soon as it is added. The frame at the end
    // checks that updating it in that state does no harm.
    EXPECT_FALSE(p->inputIsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no action map"));
    e.Frame(kDt);
}

}  // namespace
