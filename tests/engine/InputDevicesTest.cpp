/*
 * Checks the device side of the input system: keys, typed text, mouse, touches, gamepads and named
 * buttons. Input arrives either through direct calls such as Press and TouchDown or as hand-filled
 * SDL events passed to HandleEvent, and a test then runs a frame before reading the state. Most
 * tests step again to show which values last a single frame and which persist while a control is
 * held.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "InputTestSupport.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionMap.hpp"

using namespace engine;
using namespace input_test;

namespace {

class Devices : public ::testing::Test {
  protected:
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    void Step() { e.Frame(kDt); }
};

TEST_F(Devices, TypedCharactersLastOneFrame) {
    input.TypeText("pl");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "uS");
    // Text from TypeText and from SDL joins one string in order of arrival, "pl" then "uS", and
    // the next frame starts it empty.
    input.HandleEvent(text);
    Step();
    EXPECT_EQ(input.inputString(), "pluS");
    Step();
    EXPECT_EQ(input.inputString(), "");
}

TEST_F(Devices, AnyKeyDownCountsKeysAndPadButtonsOnly) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool expected;
    };
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = SDL_SCANCODE_Q;
    repeat.key.repeat = 1;
    // The rows share one input state and depend on their order: "held key" and "key repeat" work
    // on the q pressed in the first row, and the last row releases it. Each row gets one frame, so
    // a true result means a new press in that frame.
    const std::vector<Case> cases{
        {"key", [&] { input.Press("<Keyboard>/q"); }, true},
        {"held key", [] {}, false},
        {"key repeat", [&] { input.HandleEvent(repeat); }, false},
        {"mouse button", [&] { input.SetMouseButton(0, true); }, false},
        {"gamepad button", [&] { input.Press("<Gamepad>/buttonNorth"); }, true},
        {"key release", [&] { input.Release("<Keyboard>/q"); }, false},
    };
    for (const Case& c : cases) {
        c.act();
        Step();
        EXPECT_EQ(input.anyKeyDown(), c.expected) << c.what;
    }
}

TEST_F(Devices, KeyDownStateOfAGivenKey) {
    input.Press("<Keyboard>/space");
    Step();
    EXPECT_TRUE(input.GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_SPACE));
    Step();
    EXPECT_FALSE(input.GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_SPACE));
    input.Release("<Keyboard>/space");
    Step();
    EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_SPACE));
}

TEST_F(Devices, TouchPhasesAcrossFrames) {
    const auto phase = [&](int i) { return input.touches().at(i).phase; };
    input.TouchDown(7, {10, 20});
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(phase(0), TouchPhase::Began);
    Step();
    EXPECT_EQ(phase(0), TouchPhase::Stationary);
    input.TouchMove(7, {15, 20});
    input.TouchDown(8, {100, 100});
    Step();
    EXPECT_EQ(phase(0), TouchPhase::Moved);
    // The change since the last frame: x went from 10 to 15, y stayed at 20.
    EXPECT_EQ(input.touches()[0].deltaPosition, Vector2(5, 0));
    EXPECT_EQ(phase(1), TouchPhase::Began);
    input.TouchUp(7, {15, 20});
    Step();
    EXPECT_EQ(phase(0), TouchPhase::Ended);
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    // An ended touch stays in the list for one frame. Once finger 7 is gone, finger 8 moves to
    // index 0, so the tap below appears at index 1.
    EXPECT_EQ(input.touches()[0].fingerId, 8);
    // A tap inside one frame: began, then ended in the next frame.
    input.TouchDown(9, {1, 1});
    input.TouchUp(9, {1, 1});
    Step();
    EXPECT_EQ(phase(1), TouchPhase::Began);
    Step();
    EXPECT_EQ(phase(1), TouchPhase::Ended);
}

TEST_F(Devices, SdlPositionsHaveTheOriginAtTheLowerLeft) {
    // The height is needed to flip y, because SDL measures down from the top. Finger positions are
    // fractions of the window: x is 0.25 * 1280 = 320 and y is 720 - 0.25 * 720 = 540. Mouse
    // positions are pixels, so y is 720 - 20 = 700.
    e.display().SetSize(1280, 720);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    input.HandleEvent(finger);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 20;
    input.HandleEvent(motion);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the left button 1, while the engine's calls use 0.
    click.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(click);
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].position, Vector2(320, 540));
    EXPECT_EQ(input.mousePosition(), Vector2(100, 700));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
}

TEST_F(Devices, ControllerEventsDriveActionsWithYUp) {
    auto asset = input.LoadAsset("input/Pimbo.json");
    InputAction& move = *asset->FindAction("Pimbomove/Move");
    move.Enable();
    input.AddGamepad();
    // SDL controller events name their device by instance id, so both events below must carry the
    // id of the pad just added.
    const SDL_JoystickID pad = static_cast<SDL_JoystickID>(input.devices().gamepads().front()->sdlId());
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = pad;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest axis value means up in SDL; the action reads it as y = +1.
    axis.caxis.value = -32768;  // pushed away from the player
    input.HandleEvent(axis);
    Step();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0, 1));
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = pad;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleEvent(button);
    Step();
    EXPECT_TRUE(input.anyKeyDown());
    EXPECT_FALSE(input.pollsSdl());
}

TEST_F(Devices, NamedButtonsFromTheContentTable) {
    input.Press("<Keyboard>/escape");
    Step();
    EXPECT_TRUE(input.GetButtonDown("Pause"));
    EXPECT_TRUE(input.GetButton("Pause"));
    Step();
    EXPECT_FALSE(input.GetButtonDown("Pause"));
    input.Release("<Keyboard>/escape");
    // Releasing one control and pressing another in the same frame still counts as a new press of
    // "Pause".
    input.Press("<Gamepad>/start");
    Step();
    EXPECT_TRUE(input.GetButtonDown("Pause"));
    // Axes count as held while they are not zero.
    input.SetAxis("<Gamepad>/leftStick/y", -0.3f);
    Step();
    EXPECT_TRUE(input.GetButtonDown("Vertical"));
    EXPECT_FALSE(input.GetButton("Horizontal"));
    Step();
    EXPECT_TRUE(input.GetButton("Vertical"));
    EXPECT_FALSE(input.GetButtonDown("Vertical"));
    input.Press("<Gamepad>/select");
    Step();
    EXPECT_TRUE(input.GetButtonDown("Select"));
    LogCapture log;
    // An unknown name answers false, and the two queries together log a single message.
    EXPECT_FALSE(input.GetButtonDown("Fire9"));
    EXPECT_FALSE(input.GetButton("Fire9"));
    EXPECT_EQ(log.Count("Input button 'Fire9' is not set up"), 1);
}

TEST(InputDevicesHeadless, ScrollLastsOneFrameAndPassesThroughZero) {
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    auto asset = input.LoadAsset("input/Pimbo.json");
    InputAction& scroll = *asset->FindAction("UI/ScrollWheel");
    scroll.Enable();
    Trace trace;
    trace.Watch(scroll);
    // One scroll step gives two callbacks: (0,1) in the first frame and (0,0) in the second, when
    // the wheel falls back to zero. The third frame brings no change and adds nothing.
    input.ScrollMouse({0, 1});
    e.Frame(kDt);
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"ScrollWheel.performed (0,1)", "ScrollWheel.performed (0,0)"}));
}

}  // namespace
