#include <filesystem>
#include <iostream>

#include "engine/core/CommandLine.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Runner.hpp"
#include "game/GameSetup.hpp"

int main(int argc, char** argv) {
    engine::CommandLine commandLine(PIMBO_DEFAULT_CONTENT);
    std::filesystem::path screenshot;
    commandLine.AddValue(
        "--screenshot", "FILE",
        "draw the last frame with the software renderer into a PNG (with or without a display)",
        [&screenshot](const std::string& v) -> std::string {
            if (v.empty()) return "--screenshot needs a file name";
            screenshot = v;
            return {};
        });
    if (const auto exitStatus = commandLine.Parse(argc, argv, std::cout, std::cerr)) return *exitStatus;
    engine::RunOptions options = commandLine.options();
    options.screenshot = screenshot;
    engine::Runner runner(options, [](engine::Engine& engine) { game::SetUpGame(engine); });
    return runner.Run();
}
