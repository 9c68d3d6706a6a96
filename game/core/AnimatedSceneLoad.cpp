/*
 * Coroutine that fires an animation trigger, waits, then requests a scene by index or name.
 */
#include "game/core/AnimatedSceneLoad.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"

namespace game {

engine::Routine AnimatedSceneLoad::Run(engine::Engine& engine, engine::Handle<engine::Animator> animator,
                                       float delay, std::optional<int> buildIndex, std::string sceneName) {
    if (engine::Animator* a = animator.get()) a->SetTrigger("Start");
    co_await engine::Wait::Seconds(delay);
    // Tests whether an index was given, not its value, so index 0 counts; the name is then
    // ignored.
    if (buildIndex)
        engine.LoadScene(*buildIndex);
    else
        engine.LoadScene(sceneName);
}

}  // namespace game
