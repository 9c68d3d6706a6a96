/*
 * Plays an AnimatorController on a game object by keeping one float per parameter and one playback
 * state per layer. Setters and Play only record what is wanted; Advance then goes through the
 * layers, moves each one's time on, applies the clip, fires the events passed and looks for a
 * transition. Entering a state, whether by Play or by a transition, goes through Enter. Clip
 * events can call back into this object and even replace the controller, which is why Advance
 * holds its own reference and checks the layers again.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

using PT = AnimatorController::ParamType;
using Mode = AnimatorController::Mode;

namespace {
// A range start just below zero. Entering at time 0 then gives a range that is not empty, so
// FireEvents does not return early and events at time 0 are covered.
constexpr float kBeforeStart = -1e-6f;
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller_);
    t.Field("speed", &Animator::speed);
    t.Field("updateMode", &Animator::updateMode);
    // Both custom entries act only on a string argument; an argument holding another type is
    // silently ignored.
    t.Custom("SetTrigger", ArgKind::String, [](Animator& a, const Arg& arg) {
        if (auto* s = std::get_if<std::string>(&arg)) a.SetTrigger(*s);
    });
    t.Custom("Play", ArgKind::String, [](Animator& a, const Arg& arg) {
        if (auto* s = std::get_if<std::string>(&arg)) a.Play(*s);
    });
}

void Animator::Awake() {
    engine().Module<AnimationSystem>().Register(*this);
    Reset();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

// Rebuilds all playback state for the current controller. Afterwards layers_ has one entry per
// controller layer, in the same order, which lets the other methods use one index for both;
// without a controller both containers stay empty. Names already warned about are kept.
void Animator::Reset() {
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_[p.name] = p.defaultValue;
    for (const auto& l : controller_->layers) {
        LayerState ls;
        ls.state = l.defaultState;
        ls.pending = l.defaultState;  // entered, with its events at time 0, on the first update
        layers_.push_back(ls);
    }
}

// --- parameters ---

const AnimatorController::Parameter* Animator::Param(const std::string& name, PT type) const {
    // A parameter of another type counts as missing. The set remembers the name alone, so a name
    // gets one warning even if it is later asked for as a different type; it is mutable so that
    // the const getters can warn too.
    const AnimatorController::Parameter* p = controller_ ? controller_->FindParameter(name) : nullptr;
    if (!p || p->type != type) {
        if (warned_.insert(name).second)
            Log::Warning("Animator on " + gameObject().name() + " has no parameter '" + name +
                         "' of that kind");
        return nullptr;
    }
    return p;
}

void Animator::Set(const std::string& name, PT type, float value) {
    if (Param(name, type)) values_[name] = value;
}

void Animator::SetBool(const std::string& name, bool value) {
    Set(name, PT::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetFloat(const std::string& name, float value) {
    Set(name, PT::Float, value);
}
void Animator::SetInteger(const std::string& name, int value) {
    // All types share one float map, so integers beyond 16777216 in magnitude may be rounded.
    Set(name, PT::Int, static_cast<float>(value));
}
void Animator::SetTrigger(const std::string& name) {
    Set(name, PT::Trigger, 1.0f);
}
void Animator::ResetTrigger(const std::string& name) {
    Set(name, PT::Trigger, 0.0f);
}

bool Animator::GetBool(const std::string& name) const {
    // Reset gives each controller parameter an entry in values_, and at() in these getters relies
    // on that.
    return Param(name, PT::Bool) && values_.at(name) != 0.0f;
}
float Animator::GetFloat(const std::string& name) const {
    return Param(name, PT::Float) ? values_.at(name) : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    return Param(name, PT::Int) ? static_cast<int>(values_.at(name)) : 0;
}
bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->FindParameter(name);
}

// --- states ---

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!controller_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        const auto& l = controller_->layers[i];
        const int s = l.FindState(stateName);
        if (s < 0) continue;
        // Only queued here: Advance enters the state on its next run, and a second Play on the
        // same layer before then replaces this one.
        layers_[i].pending = s;
        const auto& clip = l.states[static_cast<size_t>(s)].clip;
        // Pending time is in seconds, so 0.5 on a 2 second clip starts at 1 second. A state
        // without a clip starts at 0.
        layers_[i].pendingTime = normalizedTime * (clip ? clip->length : 0.0f);
        return;
    }
    Log::Warning("Animator on " + gameObject().name() + ": no state named '" + stateName + "' to play");
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return false;
    return controller_->layers[static_cast<size_t>(layer)].FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    const auto& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    const float clipLength = s.clip ? s.clip->length : 0.0f;
    info.name = s.name;
    info.normalizedTime = clipLength > 0.0f ? ls.time / clipLength : 0.0f;
    info.speed = StateSpeed(s);
    // A 2 second clip at speed 2 or -2 lasts 1 second. A stopped state reports the plain clip
    // length, which avoids dividing by zero. The animator's own speed is not counted.
    info.length = info.speed != 0.0f ? clipLength / std::fabs(info.speed) : clipLength;
    info.loop = Loops(s);
    return info;
}

// The parameter multiplies the state's speed rather than replacing it: speed 2 with a parameter
// value of 0.5 gives 1. A name with no value leaves the speed as it is.
float Animator::StateSpeed(const AnimatorController::State& s) const {
    float v = s.speed;
    if (!s.speedParameter.empty()) {
        auto it = values_.find(s.speedParameter);
        if (it != values_.end()) v *= it->second;
    }
    return v;
}

bool Animator::Loops(const AnimatorController::State& s) const {
    return s.loop >= 0 ? s.loop == 1 : (s.clip && s.clip->loop);
}

float Animator::ClipTime(const AnimatorController::State& s, float time) const {
    const float len = s.clip ? s.clip->length : 0.0f;
    if (len <= 0.0f) return 0.0f;
    if (Loops(s)) {
        // fmod keeps the sign of the time, so playing backwards needs the shift: with a 2 second
        // clip, -0.5 becomes 1.5.
        const float t = std::fmod(time, len);
        return t < 0.0f ? t + len : t;
    }
    return std::clamp(time, 0.0f, len);
}

void Animator::FireEvents(const AnimatorController::State& s, float from, float to) {
    // Time that stands still or runs backwards fires no events.
    if (!s.clip || s.clip->events.empty() || to <= from) return;
    const float len = s.clip->length;
    if (!Loops(s) || len <= 0.0f) {
        // State time keeps growing after a clip that does not loop has ended. Clamping both ends
        // to the length turns later ranges into an empty one at the end, so the last events are
        // not passed again.
        s.clip->FireEvents(gameObject(), std::min(from, len), std::min(to, len), warnedEvents_);
        return;
    }
    // Each pass through the loop fires its own events.
    const float firstCycle = std::floor(std::max(from, 0.0f) / len);
    // With a 1 second clip, going from 0.8 to 2.3 gives the ranges 0.8 to 1, the whole clip, and
    // the start to 0.3. At most 64 passes are made, so one huge step cannot stall the frame;
    // events of later passes are dropped.
    const float lastCycle = std::floor(to / len);
    for (float k = firstCycle; k <= lastCycle && k - firstCycle < 64.0f; k += 1.0f) {
        const float a = k == firstCycle ? from - k * len : kBeforeStart;
        const float b = k == lastCycle ? to - k * len : len;
        s.clip->FireEvents(gameObject(), a, b, warnedEvents_);
    }
}

// All conditions must hold. An empty list holds, which lets a transition depend on exit time
// alone, while a parameter without a value makes the test fail.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        auto it = values_.find(c.parameter);
        if (it == values_.end()) return false;
        const float v = it->second;
        switch (c.mode) {
            case Mode::If:
                if (v == 0.0f) return false;
                break;
            case Mode::IfNot:
                if (v != 0.0f) return false;
                break;
            case Mode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case Mode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case Mode::Equals:
                if (v != c.threshold) return false;
                break;
            case Mode::NotEqual:
                if (v == c.threshold) return false;
                break;
        }
    }
    return true;
}

// Clears only the triggers named by the transition taken; other triggers stay set for a later
// update.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        const auto* p = controller_->FindParameter(c.parameter);
        if (p && p->type == PT::Trigger) values_[c.parameter] = 0.0f;
    }
}

const AnimatorController::Transition* Animator::FindTransition(const AnimatorController::Layer& layer,
                                                               const LayerState& ls) const {
    const auto& s = layer.states[static_cast<size_t>(ls.state)];
    const float len = s.clip ? s.clip->length : 0.0f;
    // Not wrapped for loops, so an exit time of 0.9 on a 2 second clip is met from 1.8 seconds
    // onwards, in later passes too. A state without a clip counts as having played once.
    const float norm = len > 0.0f ? ls.time / len : 1.0f;
    // Transitions from any state come first.
    for (int pass = 0; pass < 2; ++pass) {
        // Within a pass the order in the controller decides, and the first match wins.
        for (const auto& t : layer.transitions) {
            if ((pass == 0) != (t.from < 0)) continue;
            if (t.from >= 0 && t.from != ls.state) continue;
            if (t.to == ls.state && !t.canTransitionToSelf) continue;
            // A transition with neither exit time nor conditions would fire at once, so it is
            // never taken.
            if (!t.hasExitTime && t.conditions.empty()) continue;
            if (t.hasExitTime && norm < t.exitTime) continue;
            if (ConditionsHold(t)) return &t;
        }
    }
    return nullptr;
}

// State and time are set before the events fire, so a handler that asks for the current state sees
// the new one.
void Animator::Enter(size_t layer, int state, float time) {
    LayerState& ls = layers_[layer];
    ls.state = state;
    ls.time = time;
    const auto& s = controller_->layers[layer].states[static_cast<size_t>(state)];
    if (s.clip) s.clip->Apply(gameObject(), ClipTime(s, time));
    // Entering partway starts the range just before that time, so events earlier in the clip are
    // not fired.
    FireEvents(s, time > 0.0f ? time - 1e-6f : kBeforeStart, time);
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    const auto keep = controller_;  // events may swap the controller while its states are in use
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (!controller_ || i >= layers_.size()) return;  // an event may swap the controller
        LayerState& ls = layers_[i];
        const auto& layer = controller_->layers[i];
        if (ls.pending >= 0) {
            const int s = ls.pending;
            // Cleared before Enter, because an event fired there may call Play, and that new
            // request must survive until the next update.
            ls.pending = -1;
            Enter(i, s, ls.pendingTime);
            // The entry update adds no time and tests no transitions, so the state is shown at its
            // exact starting time first.
            continue;
        }
        const auto& s = layer.states[static_cast<size_t>(ls.state)];
        const float before = ls.time;
        // The raw time is kept and ClipTime wraps or clamps it for display; events and exit times
        // need the unwrapped value.
        ls.time += dt * speed * StateSpeed(s);
        if (s.clip) s.clip->Apply(gameObject(), ClipTime(s, ls.time));
        FireEvents(s, before, ls.time);
        // Events may have rebuilt layers_, which leaves ls dangling, so the layer is reached by
        // index from here on.
        if (i >= layers_.size()) return;
        if (const auto* t = FindTransition(layer, layers_[i])) {
            // Triggers are cleared before Enter so that one set again by an entry event is not
            // lost. A layer takes at most one transition per update.
            ConsumeTriggers(*t);
            Enter(i, t->to, 0.0f);
        }
    }
}

}  // namespace engine
