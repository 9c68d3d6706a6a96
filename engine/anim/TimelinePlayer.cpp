/*
 * Steps a timeline and applies its tracks to bound scene objects. Play, Pause, Resume and Stop
 * only change the state and the clock; the work happens in Advance, which turns dt into a span of
 * timeline time and hands it to Evaluate. Evaluate sets activation and poses from the end of the
 * span, and sends the signals that lie inside it. Signals call arbitrary operations, which may
 * stop this player or swap its timeline, so the code holds its own reference to the asset and
 * updates the clock before sending where it can.
 */
#include "engine/anim/TimelinePlayer.hpp"

#include <cmath>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// These name tables stand ahead of Reflect because a template specialization must be declared
// before the first use that would instantiate it.
template <>
struct EnumNames<TimelinePlayer::WrapMode> {
    static constexpr std::pair<const char*, TimelinePlayer::WrapMode> values[] = {
        {"None", TimelinePlayer::WrapMode::None},
        {"Hold", TimelinePlayer::WrapMode::Hold},
        {"Loop", TimelinePlayer::WrapMode::Loop}};
};
template <>
struct EnumNames<TimelinePlayer::UpdateMode> {
    static constexpr std::pair<const char*, TimelinePlayer::UpdateMode> values[] = {
        {"GameTime", TimelinePlayer::UpdateMode::GameTime},
        {"UnscaledTime", TimelinePlayer::UpdateMode::UnscaledTime}};
};

namespace {
// Evaluate sends signals strictly later than the start of its span, so a span starting at exactly
// 0 would miss a signal at time 0. Starting a hair earlier includes it.
constexpr double kBeforeStart = -1e-9;
}

void TimelinePlayer::Reflect(TypeBuilder<TimelinePlayer>& t) {
    t.Field("playableAsset", &TimelinePlayer::playableAsset);
    t.Field("playOnAwake", &TimelinePlayer::playOnAwake);
    t.Field("extrapolationMode", &TimelinePlayer::extrapolationMode);
    t.Field("timeUpdateMode", &TimelinePlayer::timeUpdateMode);
    t.Field("bindings", &TimelinePlayer::bindings);
    t.Field("stopped", &TimelinePlayer::stopped);
    // Play is overloaded, so its plain member pointer would be ambiguous; the lambda picks the
    // version without arguments.
    t.Custom("Play", ArgKind::None, [](TimelinePlayer& p, const Arg&) { p.Play(); });
    t.Method("Stop", &TimelinePlayer::Stop);
    t.Method("Pause", &TimelinePlayer::Pause);
    t.Method("Resume", &TimelinePlayer::Resume);
}

void TimelinePlayer::Awake() {
    engine().Module<AnimationSystem>().Register(*this);
    if (playOnAwake && playableAsset) Play();
}

// Only arms the player: nothing is applied to the scene until the next Advance. It restarts from 0
// even when playing or paused, and without a timeline it leaves the state as it was.
void TimelinePlayer::Play() {
    if (!playableAsset) {
        Log::Warning("Timeline player on " + gameObject().name() + " has no timeline to play");
        return;
    }
    time_ = 0.0;
    state_ = PlayState::Playing;
}

void TimelinePlayer::Play(std::shared_ptr<const TimelineAsset> asset) {
    playableAsset = std::move(asset);
    Play();
}

// The early return keeps `stopped` from being raised for a player that is already stopped. State
// and clock are reset before the event, so a handler that calls Play again is not overruled
// afterwards.
void TimelinePlayer::Stop() {
    if (state_ == PlayState::Stopped) return;
    state_ = PlayState::Stopped;
    time_ = 0.0;
    stopped.Invoke();
}

void TimelinePlayer::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

// Continues from the kept time; a stopped player stays stopped and needs Play.
void TimelinePlayer::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void TimelinePlayer::Advance(float dt) {
    if (state_ != PlayState::Playing || !playableAsset || !isActiveAndEnabled()) return;
    const auto asset = playableAsset;  // a signal may replace it
    const double from = time_ == 0.0 ? kBeforeStart : time_;
    const double d = asset->duration;
    double to = time_ + dt;
    if (to < d) {
        // The clock moves before the signals go out, so a signal that restarts the player or sets
        // its time has the last word.
        time_ = to;
        Evaluate(from, to);
        return;
    }
    switch (extrapolationMode) {
        case WrapMode::Loop:
            // Finishes the old lap, then starts the new one. With a duration of 4, time 3.9 and dt
            // 0.3, the spans are 3.9 to 4 and just before 0 to 0.2. A zero duration skips the
            // wrap, as fmod by zero gives NaN.
            Evaluate(from, d);
            if (d > 0.0) {
                to = std::fmod(to, d);
                Evaluate(kBeforeStart, to);
            }
            time_ = d > 0.0 ? to : 0.0;
            break;
        case WrapMode::Hold:
            // The state stays Playing, so later steps evaluate the span 4 to 4 for a duration of
            // 4: activation is still applied, but no signal lies in an empty span.
            time_ = d;
            Evaluate(from, d);
            break;
        case WrapMode::None:
            time_ = d;
            Evaluate(from, d);
            // A signal in the last span may have stopped or paused the player or given it another
            // timeline; stopping here would then cut that short.
            if (state_ == PlayState::Playing && playableAsset == asset) Stop();
            break;
    }
}

// An empty name means the player's own object. A missing or dead binding gives null, with a
// warning once per name rather than on every frame.
GameObject* TimelinePlayer::Bound(const std::string& binding) {
    if (binding.empty()) return &gameObject();
    auto it = bindings.find(binding);
    if (it == bindings.end() || !it->second) {
        if (warned_.insert(binding).second)
            Log::Warning("Timeline on " + gameObject().name() + ": nothing bound to '" + binding + "'");
        return nullptr;
    }
    return it->second.get();
}

void TimelinePlayer::SendSignal(const TimelineAsset::Track& track, const TimelineAsset::Signal& signal) {
    GameObject* target = Bound(track.binding);
    if (!target) return;
    Arg arg = signal.arg;
    if (!signal.objectBinding.empty()) arg = Bound(signal.objectBinding);
    const TypeRegistry& reg = engine().registry();
    // Receivers are gathered as handles before any call, since an invoked operation may add or
    // destroy components of the target. A named type picks the first match only.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target->components()) {
        if (c->destroyRequested()) continue;
        if (!signal.type.empty() && !reg.IsA(*c, signal.type)) continue;
        if (!reg.HasMethod(*c, signal.method)) continue;
        receivers.push_back(HandleOf(c.get()));
        if (!signal.type.empty()) break;
    }
    if (receivers.empty()) {
        if (warned_.insert(signal.method).second)
            Log::Warning("Timeline signal '" + signal.method + "' finds no receiver on " + target->name());
        return;
    }
    for (const auto& h : receivers) {
        if (Component* c = h.get()) reg.Invoke(*c, signal.method, arg);
    }
}

void TimelinePlayer::Evaluate(double from, double to) {
    const auto asset = playableAsset;
    if (!asset) return;
    for (const auto& track : asset->tracks) {
        switch (track.type) {
            case TimelineAsset::TrackType::Activation: {
                GameObject* target = Bound(track.binding);
                if (!target) break;
                bool on = false;
                // Clips are half open and overlaps combine: a clip from 0.5 to 2 is on at 0.5 and
                // off at 2.
                for (const auto& c : track.clips) on = on || (to >= c.start && to < c.end);
                target->SetActive(on);
                break;
            }
            case TimelineAsset::TrackType::Animation: {
                GameObject* target = Bound(track.binding);
                if (!target) break;
                for (const auto& c : track.clips) {
                    if (!c.clip || to < c.start || from >= c.end) continue;
                    // Clamping to the clip's end lets a step that jumps past it still land on the
                    // last pose; the next step skips the clip. A looping clip wraps: start 1,
                    // speed 2 and length 1.5 at time 3 give 4, which wraps to 1.
                    double local = (std::min(to, static_cast<double>(c.end)) - c.start) * c.speed;
                    if (c.clip->loop && c.clip->length > 0.0f)
                        local = std::fmod(local, static_cast<double>(c.clip->length));
                    c.clip->Apply(*target, static_cast<float>(local));
                }
                break;
            }
            case TimelineAsset::TrackType::Signal:
                for (const auto& s : track.signals) {
                    if (s.time > from && s.time <= to) SendSignal(track, s);
                }
                break;
        }
    }
}

}  // namespace engine
