#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/TimelineAsset.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

// Plays a timeline: its tracks switch bound objects on and off, animate them, and send signals that call
// operations by name. Runs with the animations on scaled time, so it stands still at time scale 0.
// Reaching the end (without a wrap mode) stops it and raises `stopped`, as Stop() does while it plays.
class TimelinePlayer : public Component {
  public:
    enum class PlayState { Stopped, Paused, Playing };
    enum class UpdateMode { GameTime, UnscaledTime };
    enum class WrapMode { None, Hold, Loop };

    std::shared_ptr<const TimelineAsset> playableAsset;
    bool playOnAwake = false;
    WrapMode extrapolationMode = WrapMode::None;
    UpdateMode timeUpdateMode = UpdateMode::GameTime;
    // Track bindings by name: {"Door": 12, "Hero": 3}.
    std::map<std::string, Handle<GameObject>> bindings;
    // Raised when playing stops (at the end, or by Stop while playing); the scene may wire calls here.
    EventList<> stopped;

    static void Reflect(TypeBuilder<TimelinePlayer>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;

    void Play();
    // Replaces the timeline it plays and starts it from the beginning.
    void Play(std::shared_ptr<const TimelineAsset> asset);
    void Stop();
    void Pause();
    void Resume();

    PlayState state() const { return state_; }
    bool isPlaying() const { return state_ == PlayState::Playing; }
    double time() const { return time_; }
    void SetTime(double t) { time_ = t; }
    // Seconds; 0 without a timeline.
    double duration() const { return playableAsset ? playableAsset->duration : 0.0; }

    // One step of dt seconds (the animation system calls it).
    void Advance(float dt);

  private:
    void Evaluate(double from, double to);
    GameObject* Bound(const std::string& binding);
    void SendSignal(const TimelineAsset::Track& track, const TimelineAsset::Signal& signal);

    PlayState state_ = PlayState::Stopped;
    double time_ = 0.0;
    std::set<std::string> warned_;
};

}  // namespace engine
