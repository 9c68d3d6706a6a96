#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// How the program runs: filled from the command line by CommandLine, used by Runner.
struct RunOptions {
    bool headless = false;
    // A scene name of the build list or a path to a scene file; empty: the first scene of the build order.
    std::string scene;
    // Frames to run before quitting; none: run until the game quits.
    std::optional<long long> frames;
    // Seconds per frame of a headless run, and of a window run when given on the command line; a window
    // run without it measures its frames on the wall clock.
    float frameTime = 1.0f / 60.0f;
    bool frameTimeGiven = false;
    // Seconds of wall time to run before quitting and printing the frame times; none: no benchmark.
    std::optional<double> benchSeconds;
    std::filesystem::path contentDir;
    // Where the preference file lives; empty: the user's preference folder.
    std::filesystem::path prefsDir;
    // Where to write a JSON dump of the scene at the end of the run; empty: no dump.
    std::filesystem::path dumpState;
    // Where to write a PNG of the last frame, drawn with the software renderer; empty: none.
    std::filesystem::path screenshot;
    // An input script to replay (see engine/input/InputScript.hpp); empty: none.
    std::filesystem::path inputScript;
    // The seed of the engine's random draws, so that a scripted run plays the same way every time; none: a
    // new seed each run.
    std::optional<uint32_t> seed;
};

}  // namespace engine
