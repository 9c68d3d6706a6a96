#pragma once

namespace engine {
class Engine;
}

namespace game {

// Everything the game adds to a new engine before its first scene: component types, record loaders and
// its part of the state dump.
void SetUpGame(engine::Engine& engine);

}  // namespace game
