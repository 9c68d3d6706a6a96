/*
 * Hiding is skipped while the on-screen controls are on, because those need a visible, free
 * pointer; showing applies in either case.
 */
#include "game/ui/CursorHelper.hpp"

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/GlobalVariables.hpp"

namespace game {

void CursorHelper::HideCursor(engine::Engine& engine) {
    if (GlobalVariables::OnScreenControls) return;
    engine.display().SetCursor(false, true);
}

void CursorHelper::ShowCursor(engine::Engine& engine) {
    engine.display().SetCursor(true, false);
}

}  // namespace game
