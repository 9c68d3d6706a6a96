/*
 * Switches the pause toggle off through the rebind settings while this window is enabled and
 * requests it back on disable; an empty handle skips both calls.
 */
#include "game/ui/UnpauseBlockingWindow.hpp"

#include "game/ui/RebindSettings.hpp"

namespace game {

void UnpauseBlockingWindow::Reflect(engine::TypeBuilder<UnpauseBlockingWindow>& t) {
    t.Field("rebindSettings", &UnpauseBlockingWindow::rebindSettings);
}

void UnpauseBlockingWindow::OnEnable() {
    if (RebindSettings* settings = rebindSettings.get()) settings->DisableTogglePause();
}

void UnpauseBlockingWindow::OnDisable() {
    if (RebindSettings* settings = rebindSettings.get()) settings->EnableTogglePauseAfterFrame();
}

}  // namespace game
