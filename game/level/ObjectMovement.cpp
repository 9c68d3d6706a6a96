/*
 * Shuttles an object between its start position and a point moveDistance away. Start fixes the two
 * ends, fires the first start event and launches the Movement routine, which then loops through
 * trip, arrival, rest and the next start. isMovingForward carries the direction between those
 * steps and survives a stop, so a restart knows where to head. Arrive and PlayTripSound handle the
 * sounds at either end of a trip, using the visibility flag set by the engine callbacks.
 */
#include "game/level/ObjectMovement.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace game {

using engine::Vector3;

void ObjectMovement::Reflect(engine::TypeBuilder<ObjectMovement>& t) {
    t.Field("moveDistance", &ObjectMovement::moveDistance)
        .Field("forwardDuration", &ObjectMovement::forwardDuration)
        .Field("backwardDuration", &ObjectMovement::backwardDuration)
        .Field("forwardWaitDuration", &ObjectMovement::forwardWaitDuration)
        .Field("backwardWaitDuration", &ObjectMovement::backwardWaitDuration)
        .Field("direction", &ObjectMovement::direction)
        .Field("originalPosition", &ObjectMovement::originalPosition)
        .Field("isMovingForward", &ObjectMovement::isMovingForward)
        .Field("startFromBackward", &ObjectMovement::startFromBackward)
        .Field("transitionTimer", &ObjectMovement::transitionTimer)
        .Field("audioObjects", &ObjectMovement::audioObjects)
        .Field("forwardAudioClip", &ObjectMovement::forwardAudioClip)
        .Field("backwardAudioClip", &ObjectMovement::backwardAudioClip)
        .Field("topforwardAudioClip", &ObjectMovement::topforwardAudioClip)
        .Field("topbackwardAudioClip", &ObjectMovement::topbackwardAudioClip)
        .Field("forwardAudioClipLoop", &ObjectMovement::forwardAudioClipLoop)
        .Field("backwardAudioClipLoop", &ObjectMovement::backwardAudioClipLoop)
        .Field("isVisible", &ObjectMovement::isVisible)
        .Field("onStartMovingForward", &ObjectMovement::onStartMovingForward)
        .Field("onStartMovingBackward", &ObjectMovement::onStartMovingBackward)
        .Field("onReachedForwardPosition", &ObjectMovement::onReachedForwardPosition)
        .Field("onReachedBackwardPosition", &ObjectMovement::onReachedBackwardPosition);
    t.Method("StartMovement", &ObjectMovement::StartMovement)
        .Method("StopMovement", &ObjectMovement::StopMovement);
}

Vector3 ObjectMovement::DirectionVector(MovementDirection d) {
    switch (d) {
        case MovementDirection::Up:
            return Vector3::up();
        case MovementDirection::Down:
            return Vector3::down();
        case MovementDirection::Left:
            return Vector3::left();
        case MovementDirection::Right:
            break;
    }
    // Right leaves the switch to get here, as would a value outside the enum.
    return Vector3::right();
}

Vector3 ObjectMovement::ForwardEnd() const {
    // Computed from the current fields on each call: a start at x = 1 going Right by 5 ends at x =
    // 6. Movement reads it once per trip, so a changed distance takes effect on the next one.
    return originalPosition + DirectionVector(direction) * moveDistance;
}

void ObjectMovement::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    // Taken before the shift to the far end; in the other order the whole track would move by
    // moveDistance.
    originalPosition = transform().position();
    if (startFromBackward) transform().SetPosition(ForwardEnd());
    if (isMovingForward) {
        // Movement fires start events only after a rest, so the event for the first trip has to
        // come from here.
        onStartMovingForward.Invoke();
    } else {
        onStartMovingBackward.Invoke();
    }
    StartMovement();
}

void ObjectMovement::Update() {
    // Counts while isMovingForward is false and holds at forwardDuration; Movement sets it back to
    // zero after each rest.
    if (!isMovingForward && transitionTimer < forwardDuration)
        transitionTimer = std::min(transitionTimer + engine().time().deltaTime(), forwardDuration);
}

void ObjectMovement::StartMovement() {
    StartCoroutine(Movement());
}

void ObjectMovement::StopMovement() {
    // Stopped in mid-trip, a later StartMovement goes on to the same end. Stopped during a rest,
    // it sets off for the next end without finishing that rest, and no start event is fired in
    // either case.
    StopAllCoroutines();
}

engine::Routine ObjectMovement::Movement() {
    for (;;) {
        // Kept for the whole pass, because the member is flipped before the rest is chosen.
        const bool forward = isMovingForward;
        const Vector3 target = forward ? ForwardEnd() : originalPosition;
        // Units per second from distance and time: 5 over 2 seconds gives 2.5 forward, and 5 over
        // 1.5 gives about 3.33 back.
        const float speed = moveDistance / (forward ? forwardDuration : backwardDuration);
        // An object already within 0.01 of its target skips the loop and arrives at once.
        while (Vector3::Distance(transform().position(), target) > 0.01f) {
            transform().SetPosition(
                Vector3::MoveTowards(transform().position(), target, speed * engine().time().deltaTime()));
            co_await engine::Wait::NextFrame();
        }
        Arrive(forward);
        isMovingForward = !forward;
        // The rest is taken from the trip that follows it: a forward arrival waits
        // backwardWaitDuration.
        co_await engine::Wait::Seconds(forward ? backwardWaitDuration : forwardWaitDuration);
        if (isMovingForward) {
            onStartMovingForward.Invoke();
        } else {
            onStartMovingBackward.Invoke();
        }
        PlayTripSound(isMovingForward);
        transitionTimer = 0.0f;
    }
}

void ObjectMovement::Arrive(bool forward) {
    for (const auto& object : audioObjects) {
        if (!object) continue;
        // Ends a looping trip sound, on screen or not. This comes before the arrival clip because
        // a listed object may share the source that plays it.
        if (auto* source = object->GetComponent<engine::AudioSource>()) source->Stop();
    }
    if (forward) {
        onReachedForwardPosition.Invoke();
    } else {
        onReachedBackwardPosition.Invoke();
    }
    const auto& clip = forward ? topforwardAudioClip : topbackwardAudioClip;
    if (isVisible && clip) {
        if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
    }
}

void ObjectMovement::PlayTripSound(bool forward) {
    const size_t index = forward ? 0 : 1;
    // A list too short for this direction, or an object off screen, is a normal silent case; the
    // checks after it log what is missing. Visibility is tested only here, so a sound once started
    // goes on when the object leaves the screen.
    if (index >= audioObjects.size() || !isVisible) return;
    engine::GameObject* object = audioObjects[index].get();
    if (!object) {
        engine::Log::Error("No audioObject found for index: " + std::to_string(index));
        return;
    }
    auto* source = object->GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Error("Audio object " + object->name() + " has no AudioSource");
        return;
    }
    const auto& clip = forward ? forwardAudioClip : backwardAudioClip;
    if (!clip) {
        engine::Log::Warning(std::string("AudioClip is null for movement direction: ") +
                             (forward ? "forward" : "backward"));
        return;
    }
    source->clip = clip;
    // Set on every trip, since both list entries may name the same object and the source would
    // keep the other direction's setting.
    source->loop = forward ? forwardAudioClipLoop : backwardAudioClipLoop;
    source->Play();
    engine::Log::Info("Playing " + clip->name() + " on " + object->name());
}

}  // namespace game
