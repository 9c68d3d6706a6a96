#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/level/EnemyGroup.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class TimelinePlayer;
}  // namespace engine

namespace game {

// A one-shot zone: the player walking in is startled, and the walker groups leap at it one after another
// with high bounces, each crying out, before they settle back to a slow walk.
class AmbushTrigger : public engine::Component {
  public:
    static constexpr float kBounceSpeed = 3.0f;
    static constexpr float kBounceHeight = 8.0f;
    static constexpr float kSettledSpeed = 1.0f;
    static constexpr float kBounceDuration = 1.25f;
    static constexpr float kEndDelay = 1.5f;

    float delayBeforeAmbush = 1.0f;
    // Both pauses below are factors of the frame time, so each lasts about one frame.
    float delayBetweenGroups = 0.25f;
    engine::Handle<engine::TimelinePlayer> spikeygrubbinsgodown;
    float delayBetweenAudio = 0.025f;
    std::shared_ptr<const engine::AudioClip> ambushAudioClip;
    std::shared_ptr<const engine::AudioClip> Pimbowhoaaa;
    std::vector<EnemyGroup> enemyGroups;
    std::vector<engine::Handle<engine::AudioSource>> allAudioSources;
    bool hasPlayedPimbowhoaaa = false;
    bool hasTriggered = false;
    engine::EventList<> onAmbushBefore;
    engine::EventList<> onAmbushStart;
    engine::EventList<> onAmbushEnd;

    static void Reflect(engine::TypeBuilder<AmbushTrigger>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    engine::Routine TriggerAmbush(engine::Handle<engine::GameObject> player);
    engine::Routine CompleteAmbush(engine::Handle<engine::Animator> playerAnimator);
    engine::Routine BounceEnemy(engine::Handle<Grubbin> enemy);
    engine::Routine EnemyAudio();
};

}  // namespace game
