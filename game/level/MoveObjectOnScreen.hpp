#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class Camera;
}

namespace game {

// Sends an object on its way a moment after it first comes into view.
class MoveObjectOnScreen : public engine::Component {
  public:
    // The screen plus this share of it on every side counts as in view.
    static constexpr float kViewportMargin = 0.025f;

    engine::Vector3 targetPosition;
    float moveSpeed = 5.0f;
    float delayBeforeMove = 1.0f;
    engine::Handle<engine::Camera> mainCamera;
    bool isMoving = false;

    static void Reflect(engine::TypeBuilder<MoveObjectOnScreen>& t);

    void Start() override;
    void Update() override;
    bool IsObjectVisible() const;
    // The viewport test alone: inside the margin on both axes and in front of the camera.
    static bool InView(const engine::Vector3& viewportPoint);

  private:
    engine::Routine StartMovingAfterDelay();
};

}  // namespace game
