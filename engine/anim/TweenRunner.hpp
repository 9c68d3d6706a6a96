#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/core/EngineModule.hpp"

namespace engine {

class Engine;

// The tweening library: starts tweens of UI elements and objects, moves them on once per frame after the
// per-frame hooks (in creation order, several on one property allowed), and cancels them. Callbacks may
// start or cancel tweens; those started during the update first move in the next frame.
class TweenRunner : public EngineModule {
  public:
    explicit TweenRunner(Engine& engine) : EngineModule(engine) {}
    int order() const override { return TweenOrder; }
    void AfterUpdate() override;

    static TweenRunner& Of(Engine& engine);

    Tween& MoveLocal(GameObject& target, Vector3 to, float duration);
    Tween& Move(GameObject& target, Vector3 to, float duration);
    Tween& MoveAnchored(GameObject& target, Vector2 to, float duration);
    // The rectangle's sizeDelta.
    Tween& Size(GameObject& target, Vector2 to, float duration);
    Tween& Scale(GameObject& target, Vector3 to, float duration);

    // Ends every tween of the object where it stands, with no completion callback.
    void Cancel(const GameObject& target);
    void CancelAll();
    // True while the object has a tween that has not ended, a delayed one included.
    bool IsTweening(const GameObject& target) const;
    int activeCount() const;

  private:
    Tween& Add(GameObject& target, Tween::Property property, Vector3 to, float duration);
    void Sweep();

    std::vector<std::unique_ptr<Tween>> tweens_;
    int nextId_ = 1;
    bool updating_ = false;
};

}  // namespace engine
