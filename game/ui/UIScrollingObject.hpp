#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class RectTransform;
}

namespace game {

// An element that moves from startPosition toward resetPosition and, once past it, jumps back (a wrapping
// scroll of clouds or stripes).
class UIScrollingObject : public engine::Component {
  public:
    float moveSpeed = 10.0f;
    engine::Vector2 resetPosition{-20.0f, 0.0f};
    engine::Vector2 startPosition{20.0f, 0.0f};

    static void Reflect(engine::TypeBuilder<UIScrollingObject>& t);
    void Start() override;
    void Update() override;

  private:
    engine::Handle<engine::RectTransform> rect_;
};

}  // namespace game
