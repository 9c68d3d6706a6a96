#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class TimelinePlayer;
}  // namespace engine

namespace game {

class Grubbin;

// A small walker in a scripted scare: it keeps facing the nearest player, and once the objects it holds
// (its children) are all gone it freezes, looks scared, slides to its target and plays a timeline there,
// unless it was crushed on the way. The walker beside it does the contacts and the crushing.
class TinyGrubbinFlee : public engine::Component {
  public:
    static constexpr float kSlideDuration = 0.75f;

    engine::Vector2 targetPoint;
    engine::Handle<engine::TimelinePlayer> grubbinOnPipeDirector;
    float scaredIdleDuration = 0.5f;
    std::shared_ptr<const engine::AudioClip> scaredGrubbinSound;
    engine::Vector2 startPosition;
    engine::Handle<engine::Animator> animator;
    engine::Handle<Grubbin> grubbin;
    bool isDone = false;
    engine::Handle<engine::AudioSource> audioSource;

    static void Reflect(engine::TypeBuilder<TinyGrubbinFlee>& t);

    void Start() override;
    void Update() override;

    void CheckAndMove();
    void FaceNearestPlayer();
    engine::GameObject* FindNearestPlayer() const;
    // The nearest of the candidates to `from`; a later one must be strictly nearer. nullptr for none.
    static engine::GameObject* Nearest(const std::vector<engine::GameObject*>& candidates,
                                       const engine::Vector3& from);

  private:
    engine::Routine MoveToTargetPoint();
    bool Crushed() const;
    void SetAnimatorBool(const char* name, bool value) const;
    void Place(const engine::Vector3& p);
};

}  // namespace game
