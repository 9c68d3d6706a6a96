#include "game/GameSetup.hpp"

#include "engine/core/Engine.hpp"
#include "game/GameTypes.hpp"
#include "game/core/FadeInOutScene.hpp"
#include "game/core/GameStateDump.hpp"
#include "game/ui/UiAssets.hpp"

namespace game {

void SetUpGame(engine::Engine& engine) {
    RegisterGameTypes(engine.registry());
    RegisterUiAssets(engine);
    GameStateDump::Install(engine);
    // Made before any scene, so a level opened directly can fade and reload too.
    FadeInOutScene::CreateAtStartUp(engine);
}

}  // namespace game
