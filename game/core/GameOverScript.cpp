/*
 * Waits transitionChangeDelay seconds after Start, then shows the cursor and requests the fade to
 * the level select. Start names ChangeScene by string, so that name has to match the one
 * registered in Reflect.
 */
#include "game/core/GameOverScript.hpp"

#include "game/ui/CursorHelper.hpp"

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/FadeInOutScene.hpp"

namespace game {

void GameOverScript::Reflect(engine::TypeBuilder<GameOverScript>& t) {
    t.Field("transitionChangeDelay", &GameOverScript::transitionChangeDelay);
    t.Method("ChangeScene", &GameOverScript::ChangeScene);
}

void GameOverScript::Start() {
    Invoke("ChangeScene", transitionChangeDelay);
}

void GameOverScript::ChangeScene() {
    // The level select is driven by the pointer too.
    CursorHelper::ShowCursor(engine());
    FadeInOutScene::Request(engine(), LevelSelectScene, true);
}

}  // namespace game
