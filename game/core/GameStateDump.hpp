#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace game {

// The game's part of the program's state dump: the frame, the game-wide run state, the level manager
// and the players, so a headless run can be checked from outside.
class GameStateDump {
  public:
    // Adds the game's sections to the engine's dump.
    static void Install(engine::Engine& engine);

    static nlohmann::ordered_json Globals();
    // null when no level manager exists.
    static nlohmann::ordered_json Level();
    // In player-number order, players that exist only.
    static nlohmann::ordered_json Players();
};

}  // namespace game
