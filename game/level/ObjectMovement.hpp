#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// Moves its object back and forth along one axis: a forward trip, a rest at the far end, a backward trip
// and a rest at the start, for ever. Each start and arrival fires an event list; trips and arrivals sound
// only while the object is on screen.
class ObjectMovement : public engine::Component {
  public:
    enum class MovementDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

    float moveDistance = 5.0f;
    float forwardDuration = 2.0f;
    float backwardDuration = 1.5f;
    float forwardWaitDuration = 0.5f;
    float backwardWaitDuration = 0.5f;
    MovementDirection direction = MovementDirection::Right;
    engine::Vector3 originalPosition;
    bool isMovingForward = true;
    bool startFromBackward = false;
    float transitionTimer = 0.0f;
    // Element 0 sounds the forward trips, element 1 the backward ones.
    std::vector<engine::Handle<engine::GameObject>> audioObjects;
    std::shared_ptr<const engine::AudioClip> forwardAudioClip;
    std::shared_ptr<const engine::AudioClip> backwardAudioClip;
    std::shared_ptr<const engine::AudioClip> topforwardAudioClip;
    std::shared_ptr<const engine::AudioClip> topbackwardAudioClip;
    bool forwardAudioClipLoop = false;
    bool backwardAudioClipLoop = false;
    engine::Handle<engine::AudioSource> audioSource;
    bool isVisible = false;
    engine::EventList<> onStartMovingForward;
    engine::EventList<> onStartMovingBackward;
    engine::EventList<> onReachedForwardPosition;
    engine::EventList<> onReachedBackwardPosition;

    static void Reflect(engine::TypeBuilder<ObjectMovement>& t);

    static engine::Vector3 DirectionVector(MovementDirection d);
    engine::Vector3 ForwardEnd() const;

    // First frame: the start point, the first event and the movement routine.
    void Start() override;
    // Per frame: the transition timer.
    void Update() override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }

    // Called from the scene. A second routine does not replace a running one: both then drive the object.
    void StartMovement();
    // Called from the scene: halts where it is; a playing trip sound goes on.
    void StopMovement();

  private:
    engine::Routine Movement();
    void Arrive(bool forward);
    void PlayTripSound(bool forward);
};

}  // namespace game

template <>
struct engine::EnumNames<game::ObjectMovement::MovementDirection> {
    using E = game::ObjectMovement::MovementDirection;
    static constexpr std::pair<const char*, E> values[] = {
        {"Up", E::Up}, {"Down", E::Down}, {"Left", E::Left}, {"Right", E::Right}};
};
