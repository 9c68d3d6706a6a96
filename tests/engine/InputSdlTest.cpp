/*
 * Runs the engine against SDL's own event queue, so events pass through SDL before they reach the
 * actions. Key and quit events are pushed into the queue, while the gamepad is a virtual joystick
 * whose state SDL reports by itself. SDL must be initialised before the engine is created and shut
 * down after it is gone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "InputTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionMap.hpp"

using namespace engine;
using namespace input_test;

namespace {

// The engine with a window side: the input update polls SDL's queue itself (dummy video driver).
class SdlPolling : public ::testing::Test {
  protected:
    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        engine_ = std::make_unique<Engine>(Config());
        input_ = &engine_->Module<InputSystem>();
        asset_ = input_->LoadAsset("input/Pimbo.json");
        asset_->FindActionMap("Pimbomove")->Enable();
    }
    // Runs even when SetUp skipped the test, in which case both pointers are empty and the resets
    // do nothing. The engine goes before SDL_Quit so that it can still release what it holds in
    // SDL.
    void TearDown() override {
        asset_.reset();
        engine_.reset();
        SDL_Quit();
    }
    static EngineConfig Config() {
        EngineConfig c = ContentConfig();
        // This setting makes the input system poll SDL; the first test asserts it before relying
        // on it.
        c.headless = false;
        return c;
    }
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Frame(kDt);
    }
    std::unique_ptr<Engine> engine_;
    InputSystem* input_ = nullptr;
    std::shared_ptr<InputActionAsset> asset_;
};

TEST_F(SdlPolling, KeyEventsFromSdlDriveActions) {
    ASSERT_TRUE(input_->pollsSdl());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&key);
    Pump();
    EXPECT_TRUE(asset_->FindAction("Jump")->WasPressedThisFrame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Pump();
    EXPECT_TRUE(engine_->quitRequested() || engine_->hasQuit());
}

TEST_F(SdlPolling, AGamepadPluggedInDrivesActionsThroughTheControllerMapping) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    // A negative index means that SDL could not create the virtual device, so the test is skipped
    // and not failed.
    if (index < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    LogCapture log;
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    Pump();
    ASSERT_EQ(input_->devices().gamepads().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Gamepad connected"));
    // Setting virtual state sends nothing at once; SDL reports it when it next updates its
    // joysticks, during the frames below. An axis value of 32767 is full deflection and reads as
    // 1.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pump(2);
    EXPECT_TRUE(asset_->FindAction("Jump")->IsPressed());
    EXPECT_EQ(asset_->FindAction("Move")->ReadValue<Vector2>(), Vector2(1, 0));
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    Pump(2);
    EXPECT_TRUE(input_->devices().gamepads().empty());
    // The virtual button was never released, so it is the disconnection that has to end the press.
    EXPECT_FALSE(asset_->FindAction("Jump")->IsPressed());
}

}  // namespace
