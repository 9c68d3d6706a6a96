#pragma once

#include "engine/anim/Ease.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

// A frame that glides to whatever UI element is selected (on unscaled time, so it works while paused) and
// then sticks to it, also while the element moves.
class ButtonSelector : public engine::Component {
  public:
    engine::Handle<engine::RectTransform> selectorImage;
    float padding = 30.0f;
    float animationTime = 0.2f;
    engine::EaseType tweenType = engine::EaseType::EaseOutQuad;
    engine::Handle<engine::RectTransform> currentTarget;
    engine::Handle<engine::GameObject> lastSelectedObject;
    engine::Handle<engine::Canvas> canvas;

    static void Reflect(engine::TypeBuilder<ButtonSelector>& t);
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    struct Box {
        engine::Vector2 size;
        engine::Vector2 center;
    };
    bool Validate(bool started);
    Box PaddedBox(const engine::RectTransform& target) const;
    void Follow();
    void GlideTo(const engine::RectTransform& target);

    bool firstFrameDone_ = false;
};

}  // namespace game
