/*
 * Covers input scripts, text in which each line names a frame, an event and its argument, from
 * parsing to a full program run. A parsed script is handed to the input system, which plays each
 * event in its frame through the same bindings real devices use. Parsing either yields events
 * sorted by frame or fails as a whole with a message that names the line. The last two tests go
 * through Runner to show that a script acts from the first frame and that a bad one stops the
 * program.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "InputTestSupport.hpp"
#include "engine/app/Runner.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputScript.hpp"

using namespace engine;
using namespace input_test;

namespace {

TEST(InputScript, ParsesEventsInFrameOrder) {
    std::string error;
    // The text mixes comments, a blank line, leading spaces and tabs, none of which may affect the
    // result. Its frames read 10, 0, 4, 4 and come out as 0, 4, 4, 10; the two events of frame 4
    // keep their written order, so the press stays ahead of its release.
    const auto script = InputScript::Parse(
        "# walk right, then jump\n"
        "\n"
        "  10 release <Keyboard>/rightArrow\n"
        "0 press <Keyboard>/rightArrow   # hold\n"
        "4\tpress\t<Gamepad>/buttonSouth\n"
        "4 release <Gamepad>/buttonSouth\n",
        &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 4u);
    EXPECT_EQ(script->events()[0].frame, 0);
    // Blank and comment lines count, so the number matches what an editor shows: the press for
    // frame 0 is the fourth line.
    EXPECT_EQ(script->events()[0].line, 4);
    EXPECT_TRUE(script->events()[1].press);
    EXPECT_FALSE(script->events()[2].press);
    EXPECT_EQ(script->events()[3].control, "<Keyboard>/rightArrow");
}

TEST(InputScript, AMalformedLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Note the two kinds of bad control: a path that doesn't exist, and one that exists or is a
    // pattern but can't be pressed, such as the mouse position. Frames must be whole and not
    // negative.
    const Case cases[] = {
        {"x press <Keyboard>/a", "line 1: frame 'x'"},
        {"0 press <Keyboard>/a\n-3 press <Keyboard>/a", "line 2: frame '-3'"},
        {"1.5 press <Keyboard>/a", "line 1: frame '1.5'"},
        {"\n\n3 tap <Keyboard>/a", "line 3: unknown event 'tap'"},
        {"3 press <Keyboard>/nope", "line 1: unknown control path '<Keyboard>/nope'"},
        {"3 press <Mouse>/position", "line 1: '<Mouse>/position' is not a control that can be pressed"},
        {"3 press */{Submit}", "line 1: '*/{Submit}' is not a control that can be pressed"},
        {"3 press", "line 1: expected 'FRAME press CONTROL'"},
        {"3 press <Keyboard>/a <Keyboard>/b", "line 1: expected"},
        {"3 point 10", "line 1: point '10' is not X,Y"},
        {"3 point 10,y", "line 1: point '10,y' is not X,Y"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
        // Searching from position 0 only makes this a prefix test, so a message may go on after
        // the expected part.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::LoadFile("/nonexistent/script.txt", &error));
    EXPECT_EQ(error, "the file cannot be read");
}

TEST(InputScript, ReplaysThroughTheSameBindingsOnItsFrames) {
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    auto asset = input.LoadAsset("input/Pimbo.json");
    asset->FindActionMap("Pimbomove")->Enable();
    std::vector<std::string> seen;
    for (const char* name : {"Move", "Jump"}) {
        InputAction& a = *asset->FindAction(name);
        a.performed.Add(&seen, [&](const CallbackContext& c) {
            // The counter has already moved on when callbacks run, so one is subtracted to get the
            // script's numbering, in which the first frame is 0.
            seen.push_back(std::to_string(e.time().frameCount() - 1) + " " + c.action()->name() + " " +
                           Format(c.value()));
        });
        a.canceled.Add(&seen, [&](const CallbackContext& c) {
            seen.push_back(std::to_string(e.time().frameCount() - 1) + " " + c.action()->name() + " end");
        });
    }
    std::string error;
    auto script = InputScript::Parse(
        "0 press <Keyboard>/rightArrow\n3 press <Gamepad>/buttonSouth\n4 release <Gamepad>/buttonSouth\n"
        "6 release <Keyboard>/rightArrow\n",
        &error);
    ASSERT_TRUE(script) << error;
    input.SetScript(std::move(*script));
    e.RunFrames(10, kDt);
    // Move performs once at frame 0 and stays silent while the key is held; the next entry for it
    // is the release at frame 6.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 Move (1,0)", "3 Jump 1", "4 Jump end", "6 Move end"}));
}

TEST(InputScript, TypedTextArrivesInItsFrameWithTheKeyPressedBesideIt) {
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    std::string error;
    auto script = InputScript::Parse("2 press <Keyboard>/z\n2 type zilk\n3 release <Keyboard>/z\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 3u);
    EXPECT_EQ(script->events()[1].text, "zilk");
    // A type event carries text and no control, so code that walks the events must not assume a
    // path.
    EXPECT_TRUE(script->events()[1].control.empty());
    input.SetScript(std::move(*script));
    std::vector<std::string> typed;
    for (int frame = 0; frame < 4; ++frame) {
        e.RunFrames(1, kDt);
        // The plus sign marks a frame in which a key went down. Text and mark must appear together
        // in the third entry, frame 2, and be gone in the next: both last for one frame.
        typed.push_back(input.inputString() + (input.anyKeyDown() ? "+" : ""));
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"", "", "zilk+", ""}));
}

TEST(InputScript, APointMovesTheMouseSoAScriptedButtonCanDrag) {
    Engine e{ContentConfig()};
    InputSystem& input = e.Module<InputSystem>();
    std::string error;
    auto script =
        InputScript::Parse("1 point 100,50\n1 press <Mouse>/leftButton\n2 point 300.5,80\n", &error);
    ASSERT_TRUE(script) << error;
    input.SetScript(std::move(*script));
    // Runs frames 0 and 1, so the pointer is in place and the button down by the end of the same
    // frame.
    e.RunFrames(2, kDt);
    EXPECT_EQ(input.mousePosition(), Vector2(100, 50));
    EXPECT_TRUE(input.GetMouseButton(0));
    // Frame 2 moves the pointer with no release in the script, which is what makes it a drag.
    e.RunFrames(1, kDt);
    EXPECT_EQ(input.mousePosition(), Vector2(300.5f, 80));
}

}  // namespace

namespace {

// Options for a short run without a window. Script and preferences both live in the caller's
// temporary directory, so dir has to outlast the run.
engine::RunOptions ScriptRun(const enginetest::TempDir& dir, const std::string& script) {
    engine::RunOptions o;
    o.headless = true;
    o.contentDir = PIMBO_CONTENT_DIR;
    o.prefsDir = dir.path();
    o.scene = std::string(PIMBO_FIXTURES_DIR) + "/input_empty.json";
    o.frames = 8;
    o.inputScript = dir.Write("input.txt", script);
    return o;
}

TEST(InputScriptRun, TheProgramReplaysTheScriptFromItsFirstFrame) {
    enginetest::TempDir dir("input-run");
    int jumps = 0;
    // The callback runs before the first frame, early enough to enable the map and subscribe
    // before the script's press.
    engine::Runner runner(ScriptRun(dir, "2 press <Keyboard>/space\n"), [&](Engine& e) {
        auto asset = e.Module<InputSystem>().LoadAsset("input/Pimbo.json");
        asset->FindActionMap("Pimbomove")->Enable();
        asset->FindAction("Jump")->performed.Add(&jumps, [&](const CallbackContext&) {
            // Script frame 2 is the third frame, and the counter already reads 3 while it is being
            // processed.
            EXPECT_EQ(e.time().frameCount(), 3);
            ++jumps;
        });
    });
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(jumps, 1);
}

TEST(InputScriptRun, AMalformedScriptStopsTheProgramBeforeItRuns) {
    enginetest::TempDir dir("input-bad");
    engine::LogCapture log;
    bool setUp = false;
    // The first line is valid, yet nothing is replayed: one bad line rejects the whole script. The
    // exit code is 2 and the setup callback is never reached.
    engine::Runner runner(ScriptRun(dir, "0 press <Keyboard>/space\n5 hold <Keyboard>/space\n"),
                          [&](Engine&) { setUp = true; });
    EXPECT_EQ(runner.Run(), 2);
    EXPECT_FALSE(setUp);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "input.txt: line 2: unknown event 'hold'"));
}

}  // namespace
