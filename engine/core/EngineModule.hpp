#pragma once

namespace engine {

class Engine;
class GameObject;

// A part of the engine that takes part in the frame (input, physics, animation, audio, drawing, UI).
// Modules run in ascending order() within each phase.
class EngineModule {
  public:
    enum Order {
        InputOrder = 100,
        PhysicsOrder = 200,
        TweenOrder = 300,
        AnimationOrder = 400,
        AudioOrder = 500,
        UiOrder = 550,
        RenderOrder = 600
    };

    explicit EngineModule(Engine& engine) : engine_(engine) {}
    virtual ~EngineModule() = default;
    EngineModule(const EngineModule&) = delete;
    EngineModule& operator=(const EngineModule&) = delete;

    virtual int order() const = 0;
    // Phase 1: poll devices and raise action callbacks.
    virtual void PollInput() {}
    // Phase 2, after the fixed-step hooks: one physics step of h seconds with its contact dispatch.
    virtual void FixedStep(float /*h*/) {}
    // Phase 4, after routines and calls by name: tweens, animation, timelines.
    virtual void AfterUpdate() {}
    // Phase 5, after the after-frame hooks: visibility hooks, then drawing.
    virtual void Visibility() {}
    virtual void Draw() {}
    // Phase 6, before removals take effect: the objects about to go.
    virtual void BeforeRemovals() {}
    // A scene load is about to remove every non-persistent object; and it has finished.
    virtual void BeforeSceneUnload() {}
    virtual void AfterSceneLoad() {}
    // An object's layer changed.
    virtual void OnLayerChanged(GameObject& /*object*/) {}
    // The engine is about to quit: every object still stands, before any quit hook runs.
    virtual void BeforeQuit() {}

  protected:
    Engine& engine() const { return engine_; }

  private:
    Engine& engine_;
};

}  // namespace engine
