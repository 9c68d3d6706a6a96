/*
 * Decides at scene start, from a stored flag, whether to show the first-launch notice or load the
 * next scene straight away. After the notice, control comes back through
 * PlayAnimationAndChangeScene, which plays a state and waits in a coroutine for its end. Each
 * failed check on that path still leads to LoadNextScene, so the player is not held up.
 */
#include "game/core/FirstTimeCheck.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"

namespace game {

void FirstTimeCheck::Reflect(engine::TypeBuilder<FirstTimeCheck>& t) {
    t.Field("objectToActivate", &FirstTimeCheck::objectToActivate);
    t.Field("animator", &FirstTimeCheck::animator);
    t.Field("animationStateName", &FirstTimeCheck::animationStateName);
    t.Field("nextSceneName", &FirstTimeCheck::nextSceneName);
    t.Method("PlayAnimationAndChangeScene", &FirstTimeCheck::PlayAnimationAndChangeScene);
}

void FirstTimeCheck::Start() {
    if (!animator) engine::Log::Error("Animator not assigned. Please assign an Animator in the Inspector.");
    engine::PreferenceStore& prefs = engine().prefs();
    // The default of 1 makes a missing key count as a first launch.
    if (prefs.GetInt(FirstTimeKey, 1) != 1) {
        LoadNextScene();
        return;
    }
    engine::Log::Info("First Time Opening");
    if (engine::GameObject* notice = objectToActivate.get())
        notice->SetActive(true);
    else
        engine::Log::Warning("No object assigned to activate.");
    // Saved when the notice appears, not when it is left, so quitting on the notice also counts as
    // having seen it.
    prefs.SetInt(FirstTimeKey, 0);
    prefs.Save();
}

void FirstTimeCheck::PlayAnimationAndChangeScene() {
    engine::Animator* a = animator.get();
    if (!a || animationStateName.empty()) {
        // The flag is already cleared, so waiting here would strand the player on the notice.
        engine::Log::Error("Animator or animation state name not set.");
        LoadNextScene();
        return;
    }
    if (!a->HasState(0, animationStateName)) {
        engine::Log::Error("Animator on '" + a->gameObject().name() + "' has no state '" +
                           animationStateName + "'; going on without the animation");
        LoadNextScene();
        return;
    }
    a->Play(animationStateName, 0);
    StartCoroutine(ChangeSceneAfterAnimation());
}

engine::Routine FirstTimeCheck::ChangeSceneAfterAnimation() {
    // Waits until the state has been entered. Without this, AnimationDone could still see the
    // previous state, take it as finished and skip the animation.
    co_await engine::Wait::Until([this] {
        const engine::Animator* a = animator.get();
        return !a || a->GetCurrentAnimatorStateInfo(0).IsName(animationStateName);
    });
    co_await engine::Wait::Until([this] { return AnimationDone(); });
    LoadNextScene();
}

bool FirstTimeCheck::AnimationDone() const {
    const engine::Animator* a = animator.get();
    if (!a) return true;
    const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
    // A normalizedTime of 1 is one full play. Leaving the state early, or losing the animator,
    // also counts as done, so the wait cannot hang on either.
    return !state.IsName(animationStateName) || state.normalizedTime >= 1.0f;
}

void FirstTimeCheck::LoadNextScene() {
    engine().LoadScene(nextSceneName);
}

}  // namespace game
