/*
 * Runs a scene change as a chain of coroutines on one object that survives scene loads. A request
 * becomes a target, FadeToBlack darkens the cover and holds it, then the scene loads while
 * FadeBack clears the cover again. The flags fadingIn and fadingOut tell which half is running:
 * the first makes named requests be ignored, the second lets a new fade take over the current
 * shade. Static requests work without a loader too, by loading at once.
 */
#include "game/core/FadeInOutScene.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"

namespace game {

void FadeInOutScene::Reflect(engine::TypeBuilder<FadeInOutScene>& t) {
    t.Field("fadeImage", &FadeInOutScene::fadeImage);
    t.Field("fadeSpeed", &FadeInOutScene::fadeSpeed);
    t.Method("LoadSceneWithoutFadeOut", &FadeInOutScene::LoadSceneWithoutFadeOut);
    t.Method("LoadNextSceneWithFade", &FadeInOutScene::LoadNextSceneWithFade);
}

void FadeInOutScene::Awake() {
    // A later loader removes its own object and returns before it registers, so the first one
    // stays in charge.
    if (instance_ && instance_.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance_ = HandleOf(this);
    engine().DontDestroyOnLoad(gameObject());
}

void FadeInOutScene::Start() {
    if (!fadeImage)
        engine::Log::Error("FadeInOutScene on '" + gameObject().name() +
                           "': required reference 'fadeImage' is not set; scenes change without a cover");
}

void FadeInOutScene::OnDestroy() {
    // A destroyed duplicate must not clear the handle of the loader that is still in use.
    if (instance_.get() == this) instance_.reset();
}

// Can be called again: an existing loader is returned as it is. Otherwise the template is tried
// first and a bare object second.
FadeInOutScene& FadeInOutScene::CreateAtStartUp(engine::Engine& engine) {
    if (FadeInOutScene* existing = Instance()) return *existing;
    if (engine::GameObject* made = engine.Instantiate(std::string(TemplatePath), {})) {
        // Both tests are needed: the object must carry the component, and its Awake must have
        // filled instance_.
        if (made->GetComponent<FadeInOutScene>() && Instance()) return *Instance();
        engine::Log::Error(std::string(TemplatePath) + " holds no FadeInOutScene; a bare loader is used");
        engine.Destroy(*made);
    }
    engine::GameObject& bare = engine.CreateGameObject("FadeInOutScene");
    bare.AddComponent<FadeInOutScene>();
    // Relies on Awake having run inside AddComponent, because Awake sets the handle that is
    // dereferenced here.
    return *Instance();
}

// --- requests ---

std::optional<int> FadeInOutScene::ParseBuildIndex(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus, so a plus is skipped by hand: "+3" gives
    // 3, and "+" alone gives no index.
    if (first != last && *first == '+') ++first;
    if (first == last) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: "3a" stops at the "a" and counts as a name, as does a number
    // too large for int.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Fills either the index or the name. A scene whose name is only digits is therefore reached by
// build index: "007" means scene 7.
FadeInOutScene::Target FadeInOutScene::TargetOf(const std::string& sceneNameOrIndex) {
    Target target;
    target.buildIndex = ParseBuildIndex(sceneNameOrIndex);
    if (!target.buildIndex) target.name = sceneNameOrIndex;
    return target;
}

void FadeInOutScene::LoadSceneWithFade(const std::string& sceneNameOrIndex, bool doFadeOut) {
    // The target of a running fade to black cannot be replaced. A request during the fade back is
    // accepted and cuts that fade short.
    if (fadingIn) return;
    transitioning = true;
    StartTransition(TargetOf(sceneNameOrIndex), doFadeOut);
}

void FadeInOutScene::LoadSceneWithoutFadeOut(const std::string& sceneNameOrIndex) {
    LoadSceneWithFade(sceneNameOrIndex, false);
}

void FadeInOutScene::LoadNextSceneWithFade() {
    const engine::SceneManager& scenes = engine().scenes();
    const int next = scenes.activeSceneBuildIndex() + 1;
    // Indices start at 0, so with five scenes and scene 4 active, next is 5 and nothing is loaded.
    if (next >= scenes.sceneCountInBuildSettings()) {
        engine::Log::Warning("No next scene available.");
        return;
    }
    Target target;
    target.buildIndex = next;
    StartTransition(target, true);
}

// Without a loader the request is still carried out, but doFadeOut then has no effect.
void FadeInOutScene::Request(engine::Engine& engine, const std::string& sceneNameOrIndex, bool doFadeOut) {
    if (FadeInOutScene* loader = Instance()) {
        loader->LoadSceneWithFade(sceneNameOrIndex, doFadeOut);
        return;
    }
    engine::Log::Warning("No FadeInOutScene; '" + sceneNameOrIndex + "' loads without a fade");
    LoadNow(engine, TargetOf(sceneNameOrIndex));
}

void FadeInOutScene::RequestNext(engine::Engine& engine) {
    if (FadeInOutScene* loader = Instance()) {
        loader->LoadNextSceneWithFade();
        return;
    }
    const int next = engine.scenes().activeSceneBuildIndex() + 1;
    engine::Log::Warning("No FadeInOutScene; the next scene loads without a fade");
    if (next < engine.scenes().sceneCountInBuildSettings())
        engine.LoadScene(next);
    else
        engine::Log::Warning("No next scene available.");
}

// --- the transition ---

void FadeInOutScene::StartTransition(Target target, bool doFadeOut) {
    StartCoroutine(FadeToBlack(std::move(target), doFadeOut));
}

engine::Routine FadeInOutScene::FadeToBlack(Target target, bool doFadeOut) {
    // An interrupted fade back hands over its shade; the new fade darkens from there.
    const engine::Color start = fadingOut ? CoverColor() : engine::Color::clear();
    // Must come after the start colour is read, since it clears the fadingOut flag that the choice
    // depends on.
    StopFadeBack();
    ShowCover(true);
    fadingIn = true;
    float elapsed = 0.0f;
    // With fadeSpeed 5, the cover is halfway to black after 2.5 seconds. At zero or less the loop
    // is skipped, which also avoids the division, and the cover turns black at once.
    while (elapsed < fadeSpeed) {
        SetCoverColor(
            engine::Color::Lerp(start, engine::Color::black(), std::clamp(elapsed / fadeSpeed, 0.0f, 1.0f)));
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    // The last pass of the loop ends just short of full black, so the end colour is set outright.
    SetCoverColor(engine::Color::black());
    // Here the cover is hidden and the flags are cleared before the load, so the new scene starts
    // uncovered.
    if (!doFadeOut) {
        fadingIn = false;
        ShowCover(false);
        transitioning = false;
        Load(target);
        co_return;
    }
    co_await engine::Wait::Seconds(fadeSpeed);
    fadingIn = false;
    // The id is kept so that a later fade to black can stop this routine. It goes on after the
    // load because the loader's object is not destroyed with the scene.
    fadeBack_ = StartCoroutine(FadeBack());
    Load(target);
}

engine::Routine FadeInOutScene::FadeBack() {
    fadingOut = true;
    float elapsed = 0.0f;
    while (elapsed < fadeSpeed) {
        // Alpha falls from 1 to 0 over fadeSpeed seconds: after 1 of 5 seconds it is 0.8.
        SetCoverColor({0, 0, 0, 1.0f - std::clamp(elapsed / fadeSpeed, 0.0f, 1.0f)});
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    fadingOut = false;
    ShowCover(false);
    transitioning = false;
}

void FadeInOutScene::StopFadeBack() {
    if (fadeBack_ == 0) return;
    StopCoroutine(fadeBack_);
    fadeBack_ = 0;
    // Cleared here too, so the next fade to black starts from transparent, not from this shade.
    fadingOut = false;
}

void FadeInOutScene::Load(const Target& target) {
    LoadNow(engine(), target);
}

void FadeInOutScene::LoadNow(engine::Engine& engine, const Target& target) {
    if (target.buildIndex)
        engine.LoadScene(*target.buildIndex);
    else
        engine.LoadScene(target.name);
}

// --- the cover ---

void FadeInOutScene::ShowCover(bool shown) {
    if (engine::Image* cover = fadeImage.get()) cover->gameObject().SetActive(shown);
}

void FadeInOutScene::SetCoverColor(engine::Color color) {
    if (engine::Image* cover = fadeImage.get()) cover->color = color;
}

engine::Color FadeInOutScene::CoverColor() const {
    const engine::Image* cover = fadeImage.get();
    // Without a cover the value is never seen, as SetCoverColor then does nothing.
    return cover ? cover->color : engine::Color::black();
}

}  // namespace game
