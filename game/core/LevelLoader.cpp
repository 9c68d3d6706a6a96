/*
 * Plays a transition and then loads a scene, the target given either by build index or by name.
 * The public operations all end in Begin, which starts the AnimatedSceneLoad coroutine with the
 * animator handle and the delay. An index call leaves the name empty, and a name call leaves the
 * index unset.
 */
#include "game/core/LevelLoader.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/core/AnimatedSceneLoad.hpp"

namespace game {

void LevelLoader::Reflect(engine::TypeBuilder<LevelLoader>& t) {
    t.Field("transition", &LevelLoader::transition);
    t.Field("transitionChangeDelay", &LevelLoader::transitionChangeDelay);
    t.Method("LoadNextLevel", &LevelLoader::LoadNextLevel);
    t.Method("LoadLevel", &LevelLoader::LoadLevel);
    t.Method("LoadSceneByName", &LevelLoader::LoadSceneByName);
}

void LevelLoader::Start() {
    if (!transition)
        engine::Log::Error(
            "LevelLoader on '" + gameObject().name() +
            "': required reference 'transition' is not set; scenes load without the animation");
}

void LevelLoader::LoadNextLevel() {
    // With build index 2 active, this asks for index 3.
    Begin(engine().scenes().activeSceneBuildIndex() + 1, {});
}

void LevelLoader::LoadLevel(int buildIndex) {
    Begin(buildIndex, {});
}

void LevelLoader::LoadSceneByName(const std::string& sceneName) {
    Begin(std::nullopt, sceneName);
}

void LevelLoader::Begin(std::optional<int> buildIndex, const std::string& sceneName) {
    StartCoroutine(
        AnimatedSceneLoad::Run(engine(), transition, transitionChangeDelay, buildIndex, sceneName));
}

}  // namespace game
