/*
 * Runs one tween through its life: wait out the delay, read the start value, write eased values
 * each step, then write the exact end value. Advance drives this, calling Begin once and Finish at
 * the end. The user callbacks run in the middle of a step and may cancel the tween or destroy its
 * object, so both are checked again after the start callback.
 */
#include "engine/anim/Tween.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Float frame times add up with rounding; this much short of a boundary counts as reaching it.
constexpr float Slack = 1e-5f;

}  // namespace

Tween::Tween(int id, GameObject& target, Property property, Vector3 to, float duration)
    : id_(id), target_(HandleOf(&target)), property_(property), to_(to), duration_(duration) {}

Tween& Tween::SetEase(EaseType ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}
Tween& Tween::SetLoopPingPong(int count) {
    pingPong_ = true;
    loops_ = count;
    return *this;
}
Tween& Tween::SetOnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}
Tween& Tween::SetOnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

// The two rectangle cases use the component without a null check and rely on Begin having found
// it.
Vector3 Tween::Read(GameObject& go) const {
    switch (property_) {
        case Property::LocalPosition:
            return go.transform().localPosition();
        case Property::Position:
            return go.transform().position();
        case Property::Scale:
            return go.transform().localScale();
        case Property::AnchoredPosition:
            return go.GetComponent<RectTransform>()->anchoredPosition3D();
        case Property::Size:
            return go.GetComponent<RectTransform>()->sizeDelta();
    }
    return {};
}

void Tween::Write(GameObject& go, Vector3 value) const {
    switch (property_) {
        case Property::LocalPosition:
            go.transform().SetLocalPosition(value);
            break;
        case Property::Position:
            go.transform().SetPosition(value);
            break;
        case Property::Scale:
            go.transform().SetLocalScale(value);
            break;
        case Property::AnchoredPosition:
            go.GetComponent<RectTransform>()->SetAnchoredPosition(value.xy());
            break;
        case Property::Size:
            go.GetComponent<RectTransform>()->SetSizeDelta(value.xy());
            break;
    }
}

// Returns false when the tween must not go on: the rectangle is missing, or the start callback
// cancelled it. The start value is read before that callback, so what the callback changes does
// not shift it.
bool Tween::Begin() {
    GameObject* go = target_.get();
    const bool needsRect = property_ == Property::AnchoredPosition || property_ == Property::Size;
    if (needsRect && !go->GetComponent<RectTransform>()) {
        Log::Warning("Tween on " + go->name() + " dropped: it has no rectangle to move or size");
        finished_ = true;
        return false;
    }
    from_ = Read(*go);
    started_ = true;
    if (onStart_) onStart_();
    return !finished_;
}

// Writes the exact target, or the start value for a ping-pong, so rounding leaves no remainder.
// The finished flag is set first, so the callback sees this tween as ended.
void Tween::Finish(GameObject& go) {
    Write(go, pingPong_ ? from_ : to_);
    finished_ = true;
    if (onComplete_) onComplete_();
}

void Tween::Advance(float dt) {
    GameObject* go = target_.get();
    if (!go || finished_) {
        finished_ = true;  // its object is gone: dropped without a word
        return;
    }
    if (!started_) {
        waited_ += dt;
        if (waited_ + Slack < delay_) return;
        // Time beyond the delay counts toward the motion: a delay of 0.5 with 0.6 waited moves the
        // tween on by 0.1 at once.
        dt = waited_ - delay_ > 0.0f ? waited_ - delay_ : 0.0f;
        if (!Begin()) return;
        if (!(go = target_.get())) {
            finished_ = true;
            return;
        }
    }
    elapsed_ += dt;
    // No duration means jumping to the end in one step, which also avoids dividing by zero below.
    if (duration_ <= 0.0f) {
        Finish(*go);
        return;
    }
    float fraction = elapsed_ / duration_;
    if (pingPong_) {
        if (loops_ > 0 && fraction + Slack >= 2.0f * static_cast<float>(loops_)) {
            Finish(*go);
            return;
        }
        // One round trip spans a fraction of 2, and the second half is mirrored. With duration 2
        // and 3 seconds elapsed, the fraction 1.5 becomes 0.5, halfway back.
        const float phase = std::fmod(fraction, 2.0f);
        fraction = phase <= 1.0f ? phase : 2.0f - phase;
    } else if (fraction + Slack >= 1.0f) {
        Finish(*go);
        return;
    }
    const float e = Ease::Evaluate(ease_, fraction);
    Write(*go, from_ + (to_ - from_) * e);
}

}  // namespace engine
