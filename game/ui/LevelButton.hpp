#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/ui/LevelImageData.hpp"
#include "game/ui/LevelInfo.hpp"
#include "game/ui/PimboAnimator.hpp"

namespace engine {
class AudioSource;
class Image;
class Sprite;
}  // namespace engine

namespace game {

// One level of the level select: shows the level's stored progress on its first frame and selects or
// starts the level when pressed.
class LevelButton : public engine::Component {
  public:
    std::shared_ptr<const LevelInfo> levelInfo;
    engine::Handle<engine::GameObject> selectionMark;
    engine::Handle<engine::GameObject> completeLevelMark;
    engine::Handle<engine::GameObject> perfectLevelMark;
    engine::Handle<engine::GameObject> checkpointFlag;
    engine::Handle<engine::GameObject> obtainedRank;
    // The level's three green coins.
    std::vector<engine::Handle<engine::Image>> greenCoinListImages;
    PimboAnimator pimboAnimator = PimboAnimator::None;
    LevelImageData levelImageData;
    // By a green coin's stored value: 0 not collected, 1 collected.
    std::vector<std::shared_ptr<const engine::Sprite>> GreenCoinsprite;
    // Rank D at index 0 up to rank S at index 4.
    std::vector<std::shared_ptr<const engine::Sprite>> minirankTypes;

    static void Reflect(engine::TypeBuilder<LevelButton>& t);
    void Start() override;

    void OnClick();
    void OnDoubleClick();
    // Shown while the saved run belongs to this level and has a checkpoint.
    void UpdateCheckpointFlag();
    // The level's id, or "" without a record.
    std::string levelID() const;

  private:
    void ShowStoredProgress();
    void ShowGreenCoins();
    void ShowRank();

    engine::Handle<engine::AudioSource> audioSource;
};

}  // namespace game
