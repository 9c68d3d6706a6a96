#pragma once

#include <vector>

#include "engine/anim/Ease.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/FieldSet.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"
#include "game/ui/PimboMoves.hpp"
#include "game/ui/PimboType.hpp"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The card shown before a level: the player form, the level's moves, the run's lives and its condition.
// Its elements slide in, then after a wait (skippable by a key or a touch once it has begun) it fades into
// the level.
class IntroLevel : public engine::Component {
  public:
    // One card element and where it slides to.
    struct TargetData {
        engine::Handle<engine::RectTransform> target;
        // Anchored position in its parent.
        engine::Vector3 targetPosition;
        engine::EaseType easingType = engine::EaseType::Linear;
        bool shouldMoveIfNoConditionText = true;
        static void Reflect(engine::FieldSet<TargetData>& f);
    };

    static constexpr const char* GameTextTable = "Game Text";
    // Where the card goes back to when it has no level to show.
    static constexpr const char* LevelSelectScene = "SelectLevel";

    engine::Handle<engine::GameObject> normalPimboObject;
    engine::Handle<engine::GameObject> tinyPimboObject;
    engine::Handle<engine::GameObject> vintroPimboObject;
    engine::Handle<engine::GameObject> conditionTextBox;
    engine::Handle<engine::Image> xImage;
    engine::Handle<engine::Image> conditionIconImage;
    engine::Handle<engine::Image> infiniteImage;
    // Nothing reads it.
    engine::Handle<engine::Text> lives;
    engine::Handle<engine::Text> conditionText;
    engine::Handle<engine::Text> livesText;
    engine::Handle<engine::GameObject> capeMove;
    engine::Handle<engine::GameObject> spinMove;
    engine::Handle<engine::GameObject> wallJumpMove;
    engine::Handle<engine::GameObject> groundPoundMove;
    engine::Handle<engine::GameObject> crawlMove;
    std::vector<TargetData> targetDataList;
    float moveDuration = 1.0f;
    float delayBeforeMove = 1.0f;
    float delayBeforeSceneTransition = 5.0f;
    // The editor's guide lines; nothing is drawn in a build.
    engine::Color lineColor{0, 1, 0, 1};
    engine::EventList<> OnMoveStart;
    engine::EventList<> OnTargetReached;
    engine::Handle<engine::AudioSource> audioSource;
    int completedTweens = 0;
    bool canSkip = false;
    bool startedTransition = false;

    static void Reflect(engine::TypeBuilder<IntroLevel>& t);
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // False (logged) without a level record.
    bool SetLevelData();
    void EnableCorrectPimboObject(PimboType type);
    void ApplyMoveSettings(PimboMoves moves);
    void UpdateLivesDisplay();
    // Whether a condition text is shown.
    bool UpdateConditionText();
    void AnimateTargets(const std::vector<TargetData>& targets);
    engine::Routine DelayedSceneTransition();
    void startTransition();
    void OnLocaleChanged(const std::string& locale);

  private:
    void BeginWait();

    int localeSubscription_ = 0;
    int targetsToReach_ = 0;
};

}  // namespace game
