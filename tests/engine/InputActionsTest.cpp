/*
 * Checks how input actions turn control changes into started, performed and canceled callbacks,
 * and what can be read from an action between frames. The table tests run short scripts against a
 * map built in code, while the fixture tests use the action map from the game's content. In both,
 * simulated presses, releases and axis values go into the InputSystem, an engine frame passes, and
 * a Trace shows which callbacks ran and in what order. Actions must be enabled before the input
 * arrives, since a button already held at switch-on waits for a new press.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "InputTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputCodecs.hpp"

using namespace engine;
using namespace input_test;

namespace {

// A small map in code: a button on space and the trigger, a value on the left stick and a 2D arrow
// composite, and a pass-through on the "a" key.
std::shared_ptr<InputActionAsset> MakeAsset() {
    // The actions have one-letter names because the scripts' expected lines begin with them, as in
    // "B.started 1".
    auto asset = std::make_shared<InputActionAsset>("Test");
    InputActionMap& map = asset->AddMap("M");
    map.AddAction("B", InputActionType::Button, "", "Button");
    map.AddAction("V", InputActionType::Value, "", "Vector2");
    map.AddAction("P", InputActionType::PassThrough, "", "Button");
    const auto bind = [&](std::string action, std::string path, std::string name = "", bool composite = false,
                          bool part = false) {
        InputBinding b;
        b.action = std::move(action);
        b.path = std::move(path);
        b.name = std::move(name);
        b.isComposite = composite;
        b.isPartOfComposite = part;
        map.AddBinding(b);
    };
    bind("B", "<Keyboard>/space");
    bind("B", "<Gamepad>/leftTrigger");
    bind("V", "<Gamepad>/leftStick");
    // The composite entry names a kind of composite instead of a control. The four part entries
    // after it carry the keys, and their names say which direction each key stands for.
    bind("V", "2DVector", "Arrows", true);
    bind("V", "<Keyboard>/upArrow", "up", false, true);
    bind("V", "<Keyboard>/downArrow", "down", false, true);
    bind("V", "<Keyboard>/leftArrow", "left", false, true);
    bind("V", "<Keyboard>/rightArrow", "right", false, true);
    bind("P", "<Keyboard>/a");
    return asset;
}

// Steps: "press PATH", "release PATH", "stick X Y", "trigger V", "frame", "disable", "enable".
void RunSteps(InputSystem& input, Engine& e, InputAction& action, const std::string& script) {
    // Steps are split at white space, so a script may be broken over several string literals as
    // long as a space stays at the joint. Several input steps may stand before one "frame", which
    // is how a press and release within a single frame is tested. A word outside the list above is
    // skipped.
    std::istringstream in(script);
    std::string word;
    while (in >> word) {
        if (word == "press" || word == "release") {
            std::string path;
            in >> path;
            word == "press" ? input.Press(path) : input.Release(path);
        } else if (word == "stick") {
            float x = 0, y = 0;
            in >> x >> y;
            input.SetStick("<Gamepad>/leftStick", {x, y});
        } else if (word == "trigger") {
            float v = 0;
            in >> v;
            input.SetAxis("<Gamepad>/leftTrigger", v);
        } else if (word == "frame") {
            e.Frame(kDt);
        } else if (word == "disable") {
            action.Disable();
        } else if (word == "enable") {
            action.Enable();
        }
    }
}

struct PhaseCase {
    const char* name;
    const char* action;
    const char* script;
    std::vector<std::string> expected;
};

class ActionPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(ActionPhases, CallbacksFollowTheActionType) {
    const PhaseCase& c = GetParam();
    Engine e;
    InputSystem& input = e.Module<InputSystem>();
    auto asset = MakeAsset();
    // An asset built in code is handed to the input system here; the tests that use LoadAsset make
    // no such call.
    input.Track(*asset);
    asset->Enable();
    InputAction& action = *asset->FindAction(c.action);
    Trace trace;
    trace.Watch(action);
    RunSteps(input, e, action, c.script);
    EXPECT_EQ(trace.lines, c.expected) << c.name;
}

// The numbers show the rules. For the trigger, 0.3 is no press, 0.6 is one, 0.45 keeps it held and
// 0.2 ends it, so the release point lies below the press point. A stick at 0.5 reads 0.469 past
// the dead zone, while full tilt stays 1. Two arrow keys give 1/√2, or 0.707, on each axis. With
// the stick at 0.469, a held left key of length 1 takes over as (-1,0); letting it go returns to
// the stick with performed, not started, because the action was active throughout.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionPhases,
    ::testing::Values(
        PhaseCase{"button press and release",
                  "B",
                  "press <Keyboard>/space frame frame release <Keyboard>/space frame",
                  {"B.started 1", "B.performed 1", "B.canceled 0"}},
        PhaseCase{"button pressed and released in one frame",
                  "B",
                  "press <Keyboard>/space release <Keyboard>/space frame",
                  {"B.started 1", "B.performed 1", "B.canceled 0"}},
        PhaseCase{
            "second control held does not press again",
            "B",
            "press <Keyboard>/space frame trigger 1 frame release <Keyboard>/space frame trigger 0 frame",
            {"B.started 1", "B.performed 1", "B.canceled 0"}},
        PhaseCase{"trigger press point and release point",
                  "B",
                  "trigger 0.3 frame trigger 0.6 frame trigger 0.45 frame trigger 0.2 frame",
                  {"B.started 0.6", "B.performed 0.6", "B.canceled 0.2"}},
        PhaseCase{"switch-off cancels a held button",
                  "B",
                  "press <Keyboard>/space frame disable frame",
                  {"B.started 1", "B.performed 1", "B.canceled 0"}},
        PhaseCase{"a button held at switch-on waits for a new press",
                  "B",
                  "disable press <Keyboard>/space frame enable frame release <Keyboard>/space frame press "
                  "<Keyboard>/space frame",
                  {"B.started 1", "B.performed 1"}},
        PhaseCase{"value: start, changes, return to zero",
                  "V",
                  "stick 0.5 0 frame stick 1 0 frame stick 0 0 frame",
                  {"V.started (0.469,0)", "V.performed (0.469,0)", "V.performed (1,0)", "V.canceled (0,0)"}},
        PhaseCase{"value: stick noise inside the dead zone is nothing",
                  "V",
                  "stick 0.1 0.05 frame stick 0 0 frame",
                  {}},
        PhaseCase{
            "value: composite diagonal is normalised",
            "V",
            "press <Keyboard>/rightArrow frame press <Keyboard>/upArrow frame release <Keyboard>/rightArrow "
            "release <Keyboard>/upArrow frame",
            {"V.started (1,0)", "V.performed (1,0)", "V.performed (0.707,0.707)", "V.performed (0,1)",
             "V.canceled (0,0)"}},
        PhaseCase{
            "value: the most actuated control drives",
            "V",
            "stick 0.5 0 frame press <Keyboard>/leftArrow frame release <Keyboard>/leftArrow frame",
            {"V.started (0.469,0)", "V.performed (0.469,0)", "V.performed (-1,0)", "V.performed (0.469,0)"}},
        PhaseCase{"pass-through: every change, zero included",
                  "P",
                  "press <Keyboard>/a frame release <Keyboard>/a frame frame",
                  {"P.performed 1", "P.performed 0"}},
        PhaseCase{"pass-through: canceled only on switch-off",
                  "P",
                  "press <Keyboard>/a frame disable",
                  {"P.performed 1", "P.canceled 0"}},
        PhaseCase{"pass-through: nothing to cancel when at zero",
                  "P",
                  "press <Keyboard>/a release <Keyboard>/a frame disable",
                  {"P.performed 1", "P.performed 0"}}),
    [](const auto& info) {
        // GoogleTest accepts just letters, digits and underscores in parameter names, so "value:
        // start" becomes "value__start". Names that differ in punctuation alone would collide. The
        // cast matters because isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

class ContentActions : public ::testing::Test {
  protected:
    // The members below are initialised in the order they are declared, and each takes its value
    // from one above it: engine, input system, asset, map. Reordering them would read a member
    // before it is set.
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    std::shared_ptr<InputActionAsset> asset = input.LoadAsset("input/Pimbo.json");
    InputActionMap& move = *asset->FindActionMap("Pimbomove");
    // With false the lines leave out the value, giving "Shoot.started" rather than "Shoot.started
    // 1".
    Trace trace{false};

    void SetUp() override {
        move.Enable();
        trace.WatchAll(move);
    }
};

TEST_F(ContentActions, OneKeyDrivesSeveralActionsInBindingOrder) {
    input.Press("<Keyboard>/shift");
    e.Frame(kDt);
    // Shoot's binding comes before Run's in the list.
    EXPECT_EQ(trace.Take(),
              (std::vector<std::string>{"Shoot.started", "Shoot.performed", "Run.started", "Run.performed"}));
    input.Release("<Keyboard>/shift");
    // The key's release and the button's press share one frame but are applied in order: both
    // actions are canceled first and then start again from the gamepad. Take empties the trace, so
    // each comparison covers what happened since the last one.
    input.Press("<Gamepad>/buttonWest");
    e.Frame(kDt);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Shoot.canceled", "Run.canceled", "Shoot.started",
                                                      "Shoot.performed", "Run.started", "Run.performed"}));
    input.Release("<Gamepad>/buttonWest");
    e.Frame(kDt);
    trace.Take();
    input.Press("<Keyboard>/downArrow");
    e.Frame(kDt);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Move.started", "Move.performed", "Crouch.started",
                                                      "Crouch.performed"}));
    input.Release("<Keyboard>/downArrow");
    input.Press("<Keyboard>/upArrow");
    e.Frame(kDt);
    // Two changes in one frame: each is applied on its own.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Move.canceled", "Crouch.canceled", "Move.started",
                                                      "Move.performed", "Use.started", "Use.performed"}));
    EXPECT_EQ(move.FindAction("Move")->ReadValue<Vector2>(), Vector2(0, 1));
}

TEST_F(ContentActions, CompositeCrouchGivesAVectorAndTheStickDirectionAFloat) {
    InputAction& crouch = *move.FindAction("Crouch");
    input.Press("<Keyboard>/downArrow");
    e.Frame(kDt);
    // The value type follows the control that drives the action. The arrow key belongs to a
    // composite and gives a Vector2, the stick's down direction gives a float, and asking for the
    // other type throws.
    EXPECT_THROW(crouch.ReadValue<float>(), InputValueTypeError);
    EXPECT_EQ(crouch.ReadValue<Vector2>(), Vector2(0, -1));
    input.Release("<Keyboard>/downArrow");
    input.Press("<Gamepad>/leftStick/down");
    e.Frame(kDt);
    EXPECT_FLOAT_EQ(crouch.ReadValue<float>(), 1.0f);
    EXPECT_THROW(crouch.ReadValue<Vector2>(), InputValueTypeError);
    EXPECT_TRUE(crouch.IsPressed());
}

TEST_F(ContentActions, PressedThisFrameLastsOneFrameAndWorksAtTimeScaleZero) {
    // Zero scale stops game time, yet the pressed and released flags still change from one Frame
    // call to the next.
    e.time().SetTimeScale(0.0f);
    InputAction& jump = *move.FindAction("Jump");
    input.Press("<Keyboard>/space");
    e.Frame(kDt);
    EXPECT_TRUE(jump.WasPressedThisFrame());
    EXPECT_TRUE(jump.IsPressed());
    e.Frame(kDt);
    EXPECT_FALSE(jump.WasPressedThisFrame());
    EXPECT_TRUE(jump.IsPressed());
    input.Release("<Keyboard>/space");
    e.Frame(kDt);
    EXPECT_TRUE(jump.WasReleasedThisFrame());
}

TEST_F(ContentActions, AUnpluggedGamepadCancelsWhatItHeld) {
    const int pad = input.AddGamepad();
    input.Press("<Gamepad>/buttonSouth");
    e.Frame(kDt);
    trace.Take();
    // Cancellation happens inside RemoveDevice, as no frame runs before the trace is read. The
    // earlier Take threw away the press itself.
    EXPECT_TRUE(input.RemoveDevice(pad));
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Jump.canceled"}));
}

TEST(InputActions, HandlersRegisteredByOwnerAreNeverDoubled) {
    Engine e;
    InputSystem& input = e.Module<InputSystem>();
    auto asset = MakeAsset();
    input.Track(*asset);
    InputAction& b = *asset->FindAction("B");
    int calls = 0;
    int owner = 0;
    // The address of owner is the key; its value plays no part. Of the three Add calls, the first
    // is undone by Remove and the third finds the owner already registered, which leaves one
    // handler and one call.
    const auto add = [&] { b.performed.Add(&owner, [&](const CallbackContext&) { ++calls; }); };
    add();
    b.performed.Remove(&owner);
    add();
    add();
    b.Enable();
    input.Press("<Keyboard>/space");
    e.Frame(kDt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b.performed.count(), 1);
}

TEST(InputActions, AStandaloneActionFromSceneData) {
    Engine e;
    InputSystem& input = e.Module<InputSystem>();
    std::shared_ptr<InputAction> pause;
    LoadContext ctx;
    ctx.engine = &e;
    const Json data = Json::parse(
        R"({"name": "Pause", "type": "Button", "bindings": ["<Keyboard>/escape", {"path": "<Gamepad>/start"}]})");
    // The list mixes a plain path string with an object holding a path, and both count as
    // bindings. No Track call is made in this test, yet the action reacts to input.
    ASSERT_TRUE(FieldCodec<std::shared_ptr<InputAction>>::Read(data, pause, ctx));
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->bindingCount(), 2);
    pause->Enable();
    input.Press("<Gamepad>/start");
    e.Frame(kDt);
    EXPECT_TRUE(pause->WasPressedThisFrame());
    e.Frame(kDt);
    EXPECT_FALSE(pause->WasPressedThisFrame());
}

TEST(InputActions, ABrokenAssetIsReportedNotLoaded) {
    LogCapture log;
    Engine e;
    InputSystem& input = e.Module<InputSystem>();
    // A missing file gives a null asset and an error naming the path, so callers have to check the
    // result.
    EXPECT_EQ(input.LoadAsset("/nonexistent/actions.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/actions.json"));
}

}  // namespace

namespace {

TEST(InputActions, TestsPressAndReleaseAnActionThroughItsFirstPressableControl) {
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    auto asset = input.LoadAsset("input/Pimbo.json");
    InputAction& jump = *asset->FindAction("Jump");
    InputAction& crouch = *asset->FindAction("Crouch");
    jump.Enable();
    crouch.Enable();
    // PressAction picks the control itself, and activeControlPath shows which: the gamepad's south
    // button for Jump and the down arrow for Crouch. ReleaseAction lets go of the same controls,
    // so the two calls belong together.
    EXPECT_TRUE(input.PressAction(jump));
    EXPECT_TRUE(input.PressAction(crouch));  // the down part of its composite
    e.Frame(kDt);
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_TRUE(crouch.IsPressed());
    EXPECT_EQ(jump.activeControlPath(), "<Gamepad>/buttonSouth");
    EXPECT_EQ(crouch.activeControlPath(), "<Keyboard>/downArrow");
    input.ReleaseAction(jump);
    input.ReleaseAction(crouch);
    e.Frame(kDt);
    EXPECT_FALSE(jump.IsPressed());
    EXPECT_FALSE(crouch.IsPressed());
}

}  // namespace
