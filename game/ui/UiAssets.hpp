#pragma once

namespace engine {
class Engine;
}

namespace game {

// Loaders for the game's record assets (level records) read by path from content.
void RegisterUiAssets(engine::Engine& engine);

}  // namespace game
