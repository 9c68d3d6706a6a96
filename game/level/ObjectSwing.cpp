#include "game/level/ObjectSwing.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Quaternion.hpp"

namespace game {

void ObjectSwing::Reflect(engine::TypeBuilder<ObjectSwing>& t) {
    t.Field("swingSpeed", &ObjectSwing::swingSpeed)
        .Field("swingRotation", &ObjectSwing::swingRotation)
        .Field("nextWhoosh", &ObjectSwing::nextWhoosh)
        .Field("whooshDelay", &ObjectSwing::whooshDelay)
        .Field("startTime", &ObjectSwing::startTime);
}

void ObjectSwing::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    startTime = engine().time().time();
    nextWhoosh = startTime + whooshDelay;
}

void ObjectSwing::Update() {
    const float now = engine().time().time();
    const float angle = swingRotation * std::sin((now - startTime) * swingSpeed);
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    Whoosh(now);
}

// One whoosh per half period, however many half periods the frame passed. A swing that does not swing
// forward (speed 0 or below) has no schedule to keep.
void ObjectSwing::Whoosh(float now) {
    if (swingSpeed <= 0.0f || now < nextWhoosh) return;
    const float halfPeriod = engine::Mathf::PI / swingSpeed;
    if (!std::isfinite(halfPeriod) || halfPeriod <= 0.0f) return;
    // Whole half periods at once, so a long frame (or a tiny half period) cannot loop for long.
    const float passed = std::floor((now - nextWhoosh) / halfPeriod) + 1.0f;
    nextWhoosh += passed * halfPeriod;
    while (nextWhoosh <= now) nextWhoosh += halfPeriod;
    if (engine::AudioSource* source = audioSource.get()) source->Play();
}

}  // namespace game
