#pragma once

namespace engine {
class Engine;
}

namespace game {

// The store of the named binding layouts. For now only the start-up load; the controls menu's layout
// manager (create, rename, delete, apply) builds on it.
class RebindSaveLoad {
  public:
    static constexpr const char* LayoutsKey = "rebindLayouts";
    static constexpr const char* CurrentLayoutKey = "currentLayout";
    static constexpr const char* DefaultLayoutName = "DEFAULT";

    // Reads the layout name and the layouts into the game-wide state. No binding override reaches the
    // input actions here: that happens when the controls menu loads the layout.
    static void OnGameStart(engine::Engine& engine);
};

}  // namespace game
