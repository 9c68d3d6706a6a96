/*
 * Drives interactive rebinding as a controls menu would: an operation is started for one binding,
 * simulated input offers candidates, and after a wait without a better one the chosen path becomes
 * the binding's override. The fixture counts completions, cancellations and change notifications,
 * so a test can tell a finished operation from one that ended silently. Waits are expressed in
 * frames of 1/60 s, which makes the 0.2 s wait 12 frames long.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "InputTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/RebindingOperation.hpp"

using namespace engine;
using namespace input_test;

namespace {

class Rebind : public ::testing::Test {
  protected:
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    std::shared_ptr<InputActionAsset> asset = input.LoadAsset("input/Pimbo.json");
    InputAction& jump = *asset->FindAction("Pimbomove/Jump");
    int completed = 0;
    int canceled = 0;
    int changes = 0;

    void SetUp() override {
        input.AddActionChangeListener(this, [this](const InputActionChange&) { ++changes; });
    }
    // As the controls menu builds it.
    std::shared_ptr<RebindingOperation> Start(InputAction& action, int binding) {
        auto op = action.PerformInteractiveRebinding(binding);
        op->WithControlsExcluding("<Mouse>")
            .OnMatchWaitForAnother(0.2f)
            .OnComplete([this](RebindingOperation&) { ++completed; })
            .OnCancel([this](RebindingOperation&) { ++canceled; });
        op->Start();
        return op;
    }
    void Frames(int n) { e.RunFrames(n, kDt); }
};

TEST_F(Rebind, AMouseClickIsIgnoredAndAKeyIsTaken) {
    auto op = Start(jump, 1);
    input.SetMouseButton(0, true);
    // Half a second, well over the 0.2 s wait, so a click taken as a candidate would have
    // completed by now.
    Frames(30);
    input.SetMouseButton(0, false);
    Frames(30);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(op->selectedControlPath().empty());
    input.Press("<Keyboard>/x");
    Frames(20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(canceled, 0);
    EXPECT_EQ(*jump.binding(1).overridePath, "<Keyboard>/x");
    // A completed rebind reports one change, that of the override being applied.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(op->started());
}

TEST_F(Rebind, WaitsAFifthOfASecondOfRealTimeForABetterMatch) {
    e.time().SetTimeScale(0.0f);  // the menu rebinds while the game is paused
    auto op = Start(jump, 0);
    // Jump needs a button, so a push along the stick's y axis is offered as the stick's up
    // direction and not as the axis.
    input.SetAxis("<Gamepad>/leftStick/y", 0.6f);
    Frames(1);
    EXPECT_EQ(op->selectedControlPath(), "<Gamepad>/leftStick/up");
    Frames(6);
    input.SetAxis("<Gamepad>/leftTrigger", 1.0f);  // more actuated: taken, and the wait starts again
    Frames(1);
    EXPECT_EQ(op->selectedControlPath(), "<Gamepad>/leftTrigger");
    // By now 18 frames have passed since the first candidate. Had the trigger not restarted the
    // wait, the operation would have completed 12 frames after that candidate.
    Frames(11);
    EXPECT_EQ(completed, 0);
    Frames(1);  // 12 frames of 1/60 s after the frame of the better match
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(*jump.binding(0).overridePath, "<Gamepad>/leftTrigger");
}

TEST_F(Rebind, EscapeAndGamepadStartCancel) {
    for (const char* cancel : {"<Keyboard>/escape", "<Gamepad>/start"}) {
        // The counters belong to the fixture and would otherwise carry the first pass's cancel
        // into the second.
        canceled = completed = 0;
        auto op = Start(jump, 1);
        input.Press(cancel);
        Frames(20);
        // Released before the next pass, so that the new operation doesn't begin with a cancel
        // control still held.
        input.Release(cancel);
        Frames(1);
        EXPECT_EQ(canceled, 1) << cancel;
        EXPECT_EQ(completed, 0) << cancel;
        EXPECT_TRUE(op->canceled());
        EXPECT_FALSE(jump.binding(1).hasOverride());
    }
}

TEST_F(Rebind, KeyRepeatsAndDisposedOperationsTakeNothing) {
    auto op = Start(jump, 1);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = SDL_SCANCODE_K;
    // Marks the event as the keyboard's auto-repeat of a held key, which must not count as a new
    // press.
    repeat.key.repeat = 1;
    input.HandleEvent(repeat);
    Frames(20);
    EXPECT_TRUE(op->selectedControlPath().empty());
    // Disposing ends the operation without either callback, so the real press of K that follows
    // finds nothing listening and both counters stay at zero.
    op->Dispose();
    input.Press("<Keyboard>/k");
    Frames(20);
    EXPECT_EQ(completed + canceled, 0);
    EXPECT_FALSE(jump.binding(1).hasOverride());
}

TEST_F(Rebind, ACompositePartTakesAButtonAndAStickBindingTakesAStick) {
    InputAction& move = *asset->FindAction("Pimbomove/Move");
    auto part = Start(move, 2);
    input.SetStick("<Gamepad>/leftStick", {-1.0f, 0.0f});
    Frames(15);
    EXPECT_EQ(*move.binding(2).overridePath, "<Gamepad>/leftStick/left");
    // Back to the centre first, or the deflected stick could be taken by the next operation, which
    // looks for a stick.
    input.SetStick("<Gamepad>/leftStick", {0.0f, 0.0f});
    Frames(1);
    auto stick = Start(move, 0);
    // Binding 0 expects a stick, so a key is never a candidate however long it is held.
    input.Press("<Keyboard>/q");
    Frames(15);
    EXPECT_TRUE(stick->selectedControlPath().empty());
    input.SetStick("<Gamepad>/rightStick", {0.0f, 1.0f});
    Frames(15);
    EXPECT_EQ(*move.binding(0).overridePath, "<Gamepad>/rightStick");
}

TEST_F(Rebind, ACompositeItselfOrAnUntrackedActionCannotStart) {
    LogCapture log;
    InputAction& move = *asset->FindAction("Pimbomove/Move");
    auto op = Start(move, 1);
    EXPECT_FALSE(op->started());
    // Built by hand and not loaded through the input system, which therefore does not track its
    // actions.
    InputActionAsset loose("Loose");
    InputAction& a = loose.AddMap("M").AddAction("A", InputActionType::Button);
    InputBinding b;
    b.path = "<Keyboard>/a";
    // The action's name is what ties the binding to it, giving A an index 0 to rebind.
    b.action = "A";
    a.map().AddBinding(b);
    auto op2 = Start(a, 0);
    EXPECT_FALSE(op2->started());
    EXPECT_EQ(log.Count("cannot"), 2);
}

}  // namespace
