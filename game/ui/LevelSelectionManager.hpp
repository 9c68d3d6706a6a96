#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/ui/PimboAnimator.hpp"

namespace engine {
class Button;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class AnimatorIcon;
class LevelButton;

// The level select screen: the selected level's texts, video link and credit icons, and the start of a
// run (the saved one resumed when it belongs to the level), which fades to the intro card.
class LevelSelectionManager : public engine::Component {
  public:
    // Declared with the credits' live counters; nothing uses it.
    enum class PimboLiveCounter { Normal = 0, Tiny = 1, Vintro = 2, None = 3 };

    static constexpr const char* IntroScene = "LevelIntro";
    static constexpr const char* GameTextTable = "Game Text";

    std::vector<engine::Handle<AnimatorIcon>> animatorIcons;
    engine::Handle<engine::Text> levelNameText;
    engine::Handle<engine::Text> videoYearText;
    engine::Handle<engine::Button> videoLinkButton;
    engine::Handle<engine::Text> videoLinkText;
    // Nothing reads it.
    engine::Handle<engine::GameObject> OrsindoImage;
    engine::Handle<engine::Text> levelDescriptionText;
    engine::Handle<engine::Button> playButton;
    std::vector<engine::Handle<LevelButton>> levelButtons;
    // Nothing reads these two; each button has its own.
    std::vector<std::shared_ptr<const engine::Sprite>> GreenCoinsprite;
    std::vector<std::shared_ptr<const engine::Sprite>> minirankTypes;
    engine::Handle<LevelButton> selectedLevelButton;

    static LevelSelectionManager* Instance() { return instance_.get(); }
    static void Reflect(engine::TypeBuilder<LevelSelectionManager>& t);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Has a scene, and is not a beta level unless beta mode is on.
    static bool IsLevelPlayable(const LevelButton& button);
    void OnLevelButtonClick(LevelButton& button);
    void OpenVideoLink();
    void OnPlayButtonClick();
    void StartLevel();
    void LoadSaveGame();
    void AddAnimatorIcon(AnimatorIcon& icon);
    void AddLevelButton(LevelButton& button);
    void RefreshCheckpointFlags();

  private:
    void ShowTexts(const LevelButton& button);
    void ShowVideoLink(const LevelButton& button);

    static inline engine::Handle<LevelSelectionManager> instance_;
};

}  // namespace game
