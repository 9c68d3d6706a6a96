/*
 * Keeps one transition object alive through scene loads and drives its animator around them. Awake
 * settles which controller stays and subscribes it to load notifications; LoadSceneWithTransition
 * starts the animated load, and each notification sets the "End" trigger. OnDestroy undoes the
 * subscription.
 */
#include "game/core/SceneController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/core/AnimatedSceneLoad.hpp"

namespace game {

void SceneController::Reflect(engine::TypeBuilder<SceneController>& t) {
    t.Field("animator", &SceneController::animator);
    t.Field("transitionChangeDelay", &SceneController::transitionChangeDelay);
    t.Method("LoadSceneWithTransition", &SceneController::LoadSceneWithTransition);
}

void SceneController::Awake() {
    // A second controller removes itself and returns before subscribing, so its
    // loadedSubscription_ stays 0.
    if (instance_ && instance_.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance_ = HandleOf(this);
    engine().DontDestroyOnLoad(gameObject());
    // A handle is captured, not the component: a notification after its removal finds nothing.
    loadedSubscription_ =
        engine().scenes().SubscribeLoaded([self = handle<SceneController>()](const std::string&) {
            if (SceneController* controller = self.get()) controller->OnSceneLoaded();
        });
}

void SceneController::Start() {
    if (!animator)
        engine::Log::Error("SceneController on '" + gameObject().name() +
                           "': required reference 'animator' is not set; scenes load without the animation");
}

void SceneController::OnSceneLoaded() {
    // Runs after any scene load, including those not started by LoadSceneWithTransition.
    if (engine::Animator* a = animator.get()) a->SetTrigger("End");
}

void SceneController::OnDestroy() {
    if (loadedSubscription_ != 0) engine().scenes().UnsubscribeLoaded(loadedSubscription_);
    loadedSubscription_ = 0;
    // A duplicate on its way out must not clear the handle of the controller that stays.
    if (instance_.get() == this) instance_.reset();
}

void SceneController::LoadSceneWithTransition(const std::string& sceneName) {
    StartCoroutine(
        AnimatedSceneLoad::Run(engine(), animator, transitionChangeDelay, std::nullopt, sceneName));
}

}  // namespace game
