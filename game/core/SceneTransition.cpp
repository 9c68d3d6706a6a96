/*
 * Forwards its button operations to FadeInOutScene through one private Request. They differ only
 * in doFadeOut, true for LoadSceneWithFade and false for LoadSceneWithoutFadeOut, and the
 * component holds no state of its own.
 */
#include "game/core/SceneTransition.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/FadeInOutScene.hpp"

namespace game {

void SceneTransition::Reflect(engine::TypeBuilder<SceneTransition>& t) {
    t.Method("LoadSceneWithFade", &SceneTransition::LoadSceneWithFade);
    t.Method("LoadSceneWithoutFadeOut", &SceneTransition::LoadSceneWithoutFadeOut);
}

void SceneTransition::LoadSceneWithFade(const std::string& sceneName) {
    Request(sceneName, true);
}

void SceneTransition::LoadSceneWithoutFadeOut(const std::string& sceneName) {
    Request(sceneName, false);
}

void SceneTransition::Request(const std::string& sceneName, bool doFadeOut) {
    FadeInOutScene::Request(engine(), sceneName, doFadeOut);
}

}  // namespace game
