#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider2D;
class GameObject;
class TimelinePlayer;
}  // namespace engine

namespace game {

class AnimatedSprite;
class CameraFollow;

// The axe at the end of a castle bridge. Touched by the player it freezes the level's pauseable objects
// and the player, breaks the bridge tile by tile, drops the enemies and, once the player is released, runs
// the level manager's closing sequence. A big axe falls over first and shakes the camera when it lands.
class Axe : public engine::Component {
  public:
    enum class AxeSize { Small = 0, Big = 1 };
    enum class AxeRotation { Left = 0, Right = 1 };
    enum class BridgeDestructionType { Instant = 0, FallAndDestroy = 1 };
    enum class MusicStopMode { DontStop = 0, StopOnTouch = 1, StopAfterBridgeDestroyed = 2 };

    AxeSize Size = AxeSize::Small;
    AxeRotation Rotation = AxeRotation::Left;
    BridgeDestructionType destructionType = BridgeDestructionType::Instant;
    // Degrees per second of the big axe's fall.
    float rotationSpeed = 120.0f;
    bool isRotating = false;
    std::vector<engine::Handle<engine::GameObject>> bridgeTiles;
    bool timerStop = false;
    bool startFromLastTile = true;
    // Each step takes one tile whatever this says.
    int tilesPerStep = 1;
    bool bridgeDestroyed = false;
    bool enableObjectFalling = true;
    float fallDistance = 2.0f;
    float tileFallDestroyDelay = 0.2f;
    std::shared_ptr<const engine::AudioClip> grabSound;
    std::shared_ptr<const engine::AudioClip> hitGroundSound;
    std::shared_ptr<const engine::AudioClip> bridgeBreakSound;
    std::shared_ptr<const engine::AudioClip> enemyFallSound;
    // Required for a big axe.
    engine::Handle<CameraFollow> cameraFollow;
    int numberOfShakes = 3;
    float delayBetweenShakes = 0.1f;
    float duration = 0.1f;
    float intensity = 2.0f;
    float decreaseFactor = 1.0f;
    engine::Vector3 axisUp{0.0f, 1.0f, 0.0f};
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::BoxCollider2D> axeCollider;
    engine::Quaternion targetRotation;
    // Optional.
    engine::Handle<AnimatedSprite> animatedSprite;
    // Set only by the freeze on touch.
    engine::Handle<engine::GameObject> player;
    bool freezePlayerOnHit = true;
    float bridgeDestroyDelay = 0.5f;
    float enemyFallDelay = 2.0f;
    float playerResumeDelay = 3.0f;
    engine::Handle<engine::TimelinePlayer> endingScene;
    float endingSceneDelay = 0.25f;
    float timeUntilWinScreen = 10.0f;
    MusicStopMode musicStopMode = MusicStopMode::DontStop;

    static void Reflect(engine::TypeBuilder<Axe>& t);
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Named delayed calls.
    void DestroyBridge();
    void makeObjectsFall();
    void ResumePlayerAndTriggerCutscene();
    // Releases the frozen player (bound in the scene).
    void resumePlayer();

  private:
    void SharedSteps();
    void Land();
    void PlayOnce(const std::shared_ptr<const engine::AudioClip>& clip);
    engine::Routine BreakTiles();
    engine::Routine DropTile(engine::Handle<engine::GameObject> tile);
    // A touch is taken once, even when two of the player's colliders enter in the same step.
    bool struck_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Axe::AxeSize> {
    static constexpr std::pair<const char*, game::Axe::AxeSize> values[] = {
        {"Small", game::Axe::AxeSize::Small}, {"Big", game::Axe::AxeSize::Big}};
};
template <>
struct engine::EnumNames<game::Axe::AxeRotation> {
    static constexpr std::pair<const char*, game::Axe::AxeRotation> values[] = {
        {"Left", game::Axe::AxeRotation::Left}, {"Right", game::Axe::AxeRotation::Right}};
};
template <>
struct engine::EnumNames<game::Axe::BridgeDestructionType> {
    static constexpr std::pair<const char*, game::Axe::BridgeDestructionType> values[] = {
        {"Instant", game::Axe::BridgeDestructionType::Instant},
        {"FallAndDestroy", game::Axe::BridgeDestructionType::FallAndDestroy}};
};
template <>
struct engine::EnumNames<game::Axe::MusicStopMode> {
    static constexpr std::pair<const char*, game::Axe::MusicStopMode> values[] = {
        {"DontStop", game::Axe::MusicStopMode::DontStop},
        {"StopOnTouch", game::Axe::MusicStopMode::StopOnTouch},
        {"StopAfterBridgeDestroyed", game::Axe::MusicStopMode::StopAfterBridgeDestroyed}};
};
