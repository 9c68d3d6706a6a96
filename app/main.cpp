#include <iostream>

#include "engine/app/Runner.hpp"
#include "engine/core/CommandLine.hpp"
#include "engine/core/Engine.hpp"
#include "game/GameSetup.hpp"

int main(int argc, char** argv) {
    engine::CommandLine commandLine(PIMBO_DEFAULT_CONTENT);
    if (const auto exitStatus = commandLine.Parse(argc, argv, std::cout, std::cerr)) return *exitStatus;
    engine::Runner runner(commandLine.options(), [](engine::Engine& engine) { game::SetUpGame(engine); });
    return runner.Run();
}
