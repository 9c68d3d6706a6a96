/*
 * Moves on to the next scene once, by whichever comes first: the delay coroutine begun in Start or
 * the input polled in Update. Both check buttonPressed and end in Advance, which sets it.
 */
#include "game/core/SceneChangerButtonDelay.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/core/FadeInOutScene.hpp"

namespace game {

void SceneChangerButtonDelay::Reflect(engine::TypeBuilder<SceneChangerButtonDelay>& t) {
    t.Field("delayBeforeSceneChange", &SceneChangerButtonDelay::delayBeforeSceneChange);
}

void SceneChangerButtonDelay::Start() {
    audioSource = HandleOf(GetComponent<engine::AudioSource>());
    StartCoroutine(AdvanceAfterDelay());
}

engine::Routine SceneChangerButtonDelay::AdvanceAfterDelay() {
    co_await engine::Wait::Seconds(delayBeforeSceneChange);
    // An early press does not cancel the coroutine: with the default delay, a press at 4 seconds
    // sets the flag, and this check prevents a second request at 10.
    if (!buttonPressed) Advance();
}

void SceneChangerButtonDelay::Update() {
    if (!buttonPressed && AdvanceAsked()) Advance();
}

bool SceneChangerButtonDelay::AdvanceAsked() const {
    const engine::InputSystem& input = engine().Module<engine::InputSystem>();
    if (input.GetButtonDown("Pause")) return true;
    const std::vector<engine::Touch> touches = input.touches();
    // Only the first touch counts, and only as it begins, so a finger already resting on the
    // screen does not advance.
    return !touches.empty() && touches.front().phase == engine::TouchPhase::Began;
}

void SceneChangerButtonDelay::Advance() {
    buttonPressed = true;
    if (engine::AudioSource* source = audioSource.get()) source->Play();
    FadeInOutScene::RequestNext(engine());
}

}  // namespace game
