/*
 * Hands scene loads and the quit request straight to the engine, with no fade and the scene name
 * as given; both are bound by name for buttons.
 */
#include "game/core/ChangeScene.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"

namespace game {

void ChangeScene::Reflect(engine::TypeBuilder<ChangeScene>& t) {
    t.Method("LoadScene", &ChangeScene::LoadScene);
    t.Method("ExitApplication", &ChangeScene::ExitApplication);
}

void ChangeScene::LoadScene(const std::string& sceneName) {
    engine().LoadScene(sceneName);
}

void ChangeScene::ExitApplication() {
    engine().application().Quit();
}

}  // namespace game
