#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class AudioClip;
class GameObject;
class Template;
}  // namespace engine

namespace game {

// The goal pole. A player touching it is replaced by a cutscene double that slides down while the cloth
// comes down too; then the level manager's closing sequence runs on this object.
class Flag : public engine::Component {
  public:
    enum class FlagState { Idle = 0, Sliding = 1, Cutscene = 2 };

    // Set only through ChangeHeight.
    float height = 0.0f;
    // Optional: no burst without it.
    std::shared_ptr<const engine::Template> starParticlePrefab;
    // The sound played is the object's first audio source.
    std::shared_ptr<const engine::AudioClip> finishFlag;
    engine::Handle<engine::GameObject> flag;
    engine::Handle<engine::GameObject> pole;
    // Inactive until used; the double for small forms.
    engine::Handle<engine::GameObject> cutscenePimbo;
    // Optional double for big forms; it wears the player's sprite library.
    engine::Handle<engine::GameObject> optCutsceneBigPimbo;
    engine::Handle<engine::GameObject> csPimbo;
    // Where the double ends, from the flag's position.
    engine::Vector3 endPos{-0.4f, 1.0f, 0.0f};
    float pimboSlideSpeed = 50.0f;
    float flagMoveSpeed = 50.0f;
    // Seconds from the touch to the closing sequence.
    float slideTime = 2.0f;
    float cutsceneTime = 10.0f;
    bool pimboAtBottom = false;
    bool flagOnRight = false;
    FlagState state = FlagState::Idle;

    static void Reflect(engine::TypeBuilder<Flag>& t);
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Sizes the pole, its cloth and its trigger (a level-building helper).
    void ChangeHeight(float h);

  private:
    engine::Routine CutsceneRoutine();
    float ClothX() const { return flagOnRight ? 0.5f : -0.5f; }
};

}  // namespace game

template <>
struct engine::EnumNames<game::Flag::FlagState> {
    static constexpr std::pair<const char*, game::Flag::FlagState> values[] = {
        {"Idle", game::Flag::FlagState::Idle},
        {"Sliding", game::Flag::FlagState::Sliding},
        {"Cutscene", game::Flag::FlagState::Cutscene}};
};
