#pragma once

namespace engine {
class Engine;
}

namespace game {

// The mouse pointer during play: hidden and locked, unless the on-screen controls need it.
class CursorHelper {
  public:
    static void HideCursor(engine::Engine& engine);
    static void ShowCursor(engine::Engine& engine);
};

}  // namespace game
