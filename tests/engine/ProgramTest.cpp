/*
 * Follows the program from its arguments to a finished run. The command line tests turn argument
 * lists into an exit status, printed text and options. The runner tests fill in the same options
 * by hand, point them at temporary folders and let the runner load scenes written there as JSON.
 * Results are read back from the exit status, the dumped state and the captured log. A scene that
 * uses the Tracer component needs it registered in the callback handed to the runner, which runs
 * before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "EngineTestSupport.hpp"
#include "engine/app/Runner.hpp"
#include "engine/core/CommandLine.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Window.hpp"

using enginetest::TempDir;

namespace {

struct Parsed {
    // Empty means the program should go on; a number means it should stop with that status, 0
    // after the help text and 2 after a bad argument.
    std::optional<int> exit;
    std::string out;
    std::string err;
    engine::RunOptions options;
};

Parsed Parse(std::vector<std::string> args) {
    // The parser expects the program's name in front, as in argv, so the tests can list just the
    // options.
    args.insert(args.begin(), "pimbo");
    engine::CommandLine commandLine("/default/content");
    std::ostringstream out;
    std::ostringstream err;
    Parsed p;
    p.exit = commandLine.Parse(args, out, err);
    p.out = out.str();
    p.err = err.str();
    // Copied out because the command line object ends with this function.
    p.options = commandLine.options();
    return p;
}

TEST(CommandLine, ReadsTheOptions) {
    // Mixes both spellings: "--frame-time=0.02" carries its value after an equals sign, the others
    // take the next argument.
    const Parsed p = Parse({"--headless", "--scene", "MainMenu", "--frames", "120", "--frame-time=0.02",
                            "--content", "/c", "--prefs", "/p", "--dump-state", "/d.json", "--screenshot",
                            "/s.png", "--input", "/i.txt", "--seed", "7"});
    ASSERT_FALSE(p.exit.has_value()) << p.err;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.scene, "MainMenu");
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_FLOAT_EQ(p.options.frameTime, 0.02f);
    EXPECT_EQ(p.options.contentDir, "/c");
    EXPECT_EQ(p.options.prefsDir, "/p");
    EXPECT_EQ(p.options.dumpState, "/d.json");
    EXPECT_EQ(p.options.screenshot, "/s.png");
    EXPECT_EQ(p.options.inputScript, "/i.txt");
    EXPECT_EQ(p.options.seed, 7u);
}

TEST(CommandLine, Defaults) {
    const Parsed p = Parse({});
    ASSERT_FALSE(p.exit.has_value());
    EXPECT_FALSE(p.options.headless);
    // No frame count is not the same as 0, which is a valid value: without one, a headless run
    // goes on until the game quits.
    EXPECT_FALSE(p.options.frames.has_value());
    EXPECT_FLOAT_EQ(p.options.frameTime, 1.0f / 60.0f);
    EXPECT_EQ(p.options.contentDir, "/default/content");
    EXPECT_TRUE(p.options.scene.empty());
    EXPECT_FALSE(p.options.seed.has_value());
}

TEST(CommandLine, HelpListsEveryOption) {
    const Parsed p = Parse({"--help"});
    EXPECT_EQ(p.exit, 0);
    for (const char* name : {"--headless", "--scene", "--frames", "--frame-time", "--content", "--prefs",
                             "--dump-state", "--screenshot", "--input", "--seed"})
        EXPECT_NE(p.out.find(name), std::string::npos) << name;
}

struct BadCase {
    std::vector<std::string> args;
    // A piece of the expected error text, not all of it, so a case may leave out the end of the
    // message.
    const char* message;
};

class BadCommandLine : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, StopsWithStatus2AndSaysWhy) {
    const Parsed p = Parse(GetParam().args);
    EXPECT_EQ(p.exit, 2);
    EXPECT_NE(p.err.find(GetParam().message), std::string::npos) << p.err;
}

// The numbers sit at the edges: 4294967296 is one past the largest 32-bit unsigned value, and a
// seed of -1 must be refused instead of wrapping round to 4294967295. "inf" can be read as a
// number above 0 but is still no usable frame time.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadCommandLine,
    testing::Values(BadCase{{"--bogus"}, "unknown option '--bogus'"},
                    BadCase{{"--frames"}, "--frames needs a value (N)"},
                    BadCase{{"--frames", "ten"}, "--frames needs a whole number of at least 0, not 'ten'"},
                    BadCase{{"--frames", "-1"}, "--frames needs a whole number of at least 0, not '-1'"},
                    BadCase{{"--frame-time", "0"}, "--frame-time needs a number of seconds above 0, not '0'"},
                    BadCase{{"--frame-time", "inf"}, "--frame-time needs a number of seconds above 0"},
                    BadCase{{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
                    BadCase{{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
                    BadCase{{"--headless=yes"}, "--headless takes no value"},
                    BadCase{{"--scene", ""}, "--scene needs a scene name or file"}));

TEST(CommandLine, OtherPartsAddTheirOwnOptions) {
    engine::CommandLine commandLine("/c");
    std::string speed;
    // The handler writes to speed through a reference, so speed must outlive the parse. "X" is the
    // placeholder that the usage text shows after the option.
    commandLine.AddValue("--replay-speed", "X", "replay faster", [&](const std::string& v) {
        speed = v;
        return std::string();
    });
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_FALSE(commandLine.Parse({"pimbo", "--replay-speed", "2"}, out, err).has_value());
    EXPECT_EQ(speed, "2");
    EXPECT_NE(commandLine.Usage("pimbo").find("--replay-speed X"), std::string::npos);
}

struct RunWorld {
    TempDir content{"run-content"};
    TempDir prefs{"run-prefs"};
    // The options hold paths into the two temporary folders, so the world has to outlive each run
    // that uses them.
    engine::RunOptions Options() const {
        engine::RunOptions o;
        o.headless = true;
        o.contentDir = content.path();
        o.prefsDir = prefs.path();
        return o;
    }
};

TEST(Runner, RunsTheFramesAndDumpsTheScene) {
    RunWorld w;
    // The options name no scene, so the run starts with the first entry of this list, which is why
    // the dump gives "Start" and build index 0.
    w.content.Write("scenes/build.json", R"({"scenes": ["Start", "Other"]})");
    w.content.Write("scenes/Start.json", R"({"objects": [
        {"id": 1, "name": "Root", "tag": "Player", "position": [1, 2, -3]},
        {"id": 2, "name": "Child", "parent": 1, "active": false, "position": [1, 0],
         "components": [{"type": "Tracer", "enabled": false}]}]})");
    engine::RunOptions o = w.Options();
    o.frames = 30;
    o.dumpState = w.prefs.path() / "state.json";
    engine::Runner runner(o, [](engine::Engine& e) { e.registry().Register<enginetest::Tracer>("Tracer"); });
    EXPECT_EQ(runner.Run(), 0);
    std::ifstream in(o.dumpState);
    // With the last argument false, broken JSON gives a discarded value instead of an exception,
    // so the next line can report it as a failed check.
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Start");
    EXPECT_EQ(dump["buildIndex"], 0);
    EXPECT_EQ(dump["frameCount"], 30);
    // The inactive child is dumped as well.
    ASSERT_EQ(dump["objects"].size(), 2u);
    const nlohmann::json& root = dump["objects"][0];
    EXPECT_EQ(root["name"], "Root");
    EXPECT_EQ(root["tag"], "Player");
    EXPECT_EQ(root["position"], nlohmann::json::parse("[1.0, 2.0, -3.0]"));
    const nlohmann::json& child = dump["objects"][1];
    EXPECT_EQ(child["active"], false);
    // Compared with the dumped id of the root, not with the 1 of the scene file, so the test holds
    // even if ids are given anew on loading.
    EXPECT_EQ(child["parent"], root["id"]);
    // The dump gives world positions: the parent's (1, 2, -3) plus the child's own (1, 0), whose
    // missing z counts as 0, makes (2, 2, -3).
    EXPECT_EQ(child["position"], nlohmann::json::parse("[2.0, 2.0, -3.0]"));
    EXPECT_EQ(child["components"], nlohmann::json::parse(R"([{"type": "Tracer", "enabled": false}])"));
}

// A recorded run that meets random draws (a boss's choices) plays the same way each time with its seed.
TEST(Runner, ASeedMakesTheRandomDrawsRepeat) {
    RunWorld w;
    w.content.Write("scenes/build.json", R"({"scenes": ["Start"]})");
    w.content.Write("scenes/Start.json", R"({"objects": [{"id": 1, "name": "Root"}]})");
    engine::RunOptions o = w.Options();
    o.frames = 1;
    o.seed = 1234u;
    // Each call builds a new runner, and the numbers are drawn in its setup callback, before the
    // scene loads.
    auto draws = [&o] {
        std::vector<float> values;
        engine::Runner runner(o, [&values](engine::Engine& e) {
            for (int i = 0; i < 4; ++i) values.push_back(e.random().value());
        });
        EXPECT_EQ(runner.Run(), 0);
        return values;
    };
    const std::vector<float> first = draws();
    EXPECT_EQ(draws(), first);
    // Matching a generator seeded directly shows that the seed reaches the engine's own generator
    // and that nothing draws from it before the callback.
    engine::Random expected(1234u);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], expected.value());
}

TEST(Runner, AHeadlessRunWithoutAFrameCountGoesOnUntilTheGameQuits) {
    RunWorld w;
    // The tracer asks to quit in its first update. With no frame count set, that request is what
    // ends the run, hence the frame count of 1 in the dump.
    w.content.Write("scenes/Quits.json", R"({"objects": [
        {"id": 1, "components": [{"type": "Tracer", "fields": {"onUpdate": "Quit", "traceUpdates": false}}]}]})");
    engine::RunOptions o = w.Options();
    o.scene = "Quits";
    o.dumpState = w.prefs.path() / "state.json";
    engine::Runner runner(o, [](engine::Engine& e) { e.registry().Register<enginetest::Tracer>("Tracer"); });
    EXPECT_EQ(runner.Run(), 0);
    std::ifstream in(o.dumpState);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(dump["frameCount"], 1);
    EXPECT_EQ(dump["objects"].size(), 1u);  // taken before the quit hooks
}

TEST(Runner, ASceneThatCannotLoadFailsTheRunWithItsFileNamed) {
    RunWorld w;
    w.content.Write("scenes/Broken.json", "{");
    engine::RunOptions o = w.Options();
    o.scene = "Broken";
    engine::LogCapture log;
    // The check asks for a failing status without fixing its number; the log has to name the full
    // path of the broken file.
    EXPECT_NE(engine::Runner(o).Run(), 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, (w.content.path() / "scenes" / "Broken.json").string()));
    o.scene.clear();  // and with no build list there is nothing to start
    EXPECT_NE(engine::Runner(o).Run(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No scene to start"));
}

// Under the test's dummy video driver a window can open; without any display the run goes on headless.
TEST(Runner, WithoutAWindowItSaysSoAndRunsHeadless) {
    RunWorld w;
    w.content.Write("scenes/Empty.json", R"({"objects": []})");
    engine::RunOptions o = w.Options();
    o.headless = false;
    o.scene = "Empty";
    // The frame count ends the run even where a window does open and nobody is there to close it.
    o.frames = 2;
    engine::LogCapture log;
    EXPECT_EQ(engine::Runner(o).Run(), 0);
    // Where a window can open there is no such message, and the exit status is the whole check.
    if (!engine::Window::CanOpen()) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No display for a window; running headless"));
    }
}

}  // namespace
