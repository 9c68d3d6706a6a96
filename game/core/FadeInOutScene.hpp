#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Engine;
class Image;
}  // namespace engine

namespace game {

// The fading scene loader, one for the whole game: covers the screen with black, loads a scene by name or
// build index, and uncovers it again. The fade back runs on in the new scene.
class FadeInOutScene : public engine::Component {
  public:
    static constexpr const char* TemplatePath = "templates/core/FadeInOutScene.json";

    // Full-screen cover; its object is shown only during a transition.
    engine::Handle<engine::Image> fadeImage;
    // Seconds of the fade to black, of the black hold and of the fade back, each.
    float fadeSpeed = 5.0f;
    // A requested transition has not finished.
    bool transitioning = false;
    // The fade to black or the hold after it is running.
    bool fadingIn = false;
    // The fade back is running.
    bool fadingOut = false;

    static FadeInOutScene* Instance() { return instance_.get(); }
    static void Reflect(engine::TypeBuilder<FadeInOutScene>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Ignored while fading to black or holding; whole-number text is a build index.
    void LoadSceneWithFade(const std::string& sceneNameOrIndex, bool doFadeOut);
    void LoadSceneWithoutFadeOut(const std::string& sceneNameOrIndex);
    // The next scene in build order with the fade back; a warning on the last scene.
    void LoadNextSceneWithFade();
    // The screen is going to black or is held black: the scene is being left.
    bool IsLeavingScene() const { return fadingIn; }

    // Through the loader; without one (it is made at start-up, so only a broken set-up lacks it) the scene
    // loads at once with a warning.
    static void Request(engine::Engine& engine, const std::string& sceneNameOrIndex, bool doFadeOut);
    static void RequestNext(engine::Engine& engine);

    // An optional sign and decimal digits read as a build index; anything else is a scene name.
    static std::optional<int> ParseBuildIndex(const std::string& text);

    // The loader made when the game starts, so that any first scene has one; built bare (no cover) when
    // its template cannot be used.
    static FadeInOutScene& CreateAtStartUp(engine::Engine& engine);

  private:
    struct Target {
        std::optional<int> buildIndex;
        std::string name;
    };
    static Target TargetOf(const std::string& sceneNameOrIndex);
    void StartTransition(Target target, bool doFadeOut);
    engine::Routine FadeToBlack(Target target, bool doFadeOut);
    engine::Routine FadeBack();
    void StopFadeBack();
    void Load(const Target& target);
    static void LoadNow(engine::Engine& engine, const Target& target);
    void ShowCover(bool shown);
    void SetCoverColor(engine::Color color);
    engine::Color CoverColor() const;

    static inline engine::Handle<FadeInOutScene> instance_;
    engine::RoutineId fadeBack_ = 0;
};

}  // namespace game
