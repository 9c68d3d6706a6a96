#pragma once

#include <functional>

#include "engine/anim/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {

// One running animation of an object's property toward a value. Made by TweenRunner and configured at
// once through the chained setters; the reference stays valid until the tween ends or is cancelled.
class Tween {
  public:
    enum class Property { LocalPosition, Position, AnchoredPosition, Size, Scale };
    using Callback = std::function<void()>;

    Tween(int id, GameObject& target, Property property, Vector3 to, float duration);

    Tween& SetEase(EaseType ease);
    // Seconds before it starts; the start value is read when it starts, not when it is made.
    Tween& SetDelay(float seconds);
    // Unscaled time: it runs while the game is paused.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // There and back, count times (1 = there and back once); 0 or less repeats until cancelled.
    Tween& SetLoopPingPong(int count);
    Tween& SetOnStart(Callback callback);
    Tween& SetOnComplete(Callback callback);

    int id() const { return id_; }
    GameObject* target() const { return target_.get(); }
    Property property() const { return property_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }

  private:
    friend class TweenRunner;

    // Moves the tween on by dt seconds of its clock; callbacks run inside.
    void Advance(float dt);
    bool Begin();
    Vector3 Read(GameObject& go) const;
    void Write(GameObject& go, Vector3 value) const;
    void Finish(GameObject& go);

    int id_;
    Handle<GameObject> target_;
    Property property_;
    Vector3 from_;
    Vector3 to_;
    float duration_;
    float delay_ = 0.0f;
    EaseType ease_ = EaseType::Linear;
    bool ignoreTimeScale_ = false;
    bool pingPong_ = false;
    int loops_ = 1;
    Callback onStart_;
    Callback onComplete_;
    float waited_ = 0.0f;
    float elapsed_ = 0.0f;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace engine
