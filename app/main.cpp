#include <iostream>

#include "engine/core/CommandLine.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Runner.hpp"
#include "game/GameTypes.hpp"

int main(int argc, char** argv) {
    engine::CommandLine commandLine(PIMBO_DEFAULT_CONTENT);
    if (const auto exitStatus = commandLine.Parse(argc, argv, std::cout, std::cerr)) return *exitStatus;
    engine::Runner runner(commandLine.options(),
                          [](engine::Engine& engine) { game::RegisterGameTypes(engine.registry()); });
    return runner.Run();
}
