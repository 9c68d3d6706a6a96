#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace game {

class CameraFollow;

// A rectangle of the level the camera may show, with its priority, axis locks, offsets and snapping.
// Sits on the camera object next to CameraFollow.
class CameraZone : public engine::Component {
  public:
    // Where the camera's centre may stand for a view of the given size.
    struct Range {
        float minX = 0.0f;
        float maxX = 0.0f;
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    engine::Vector2 topLeft;
    engine::Vector2 bottomRight;
    // The camera moves only horizontally: y is fixed at the middle + lockOffset.y.
    bool lockToHorizontal = false;
    // The camera moves only vertically: x is fixed at the middle + lockOffset.x.
    bool lockToVertical = false;
    // Shift of the camera in half view sizes.
    engine::Vector2 cameraPosOffset;
    engine::Vector2 lockOffset;
    bool snapToBounds = false;
    engine::Handle<CameraFollow> cameraFollow;
    int priority = 0;

    static void Reflect(engine::TypeBuilder<CameraZone>& t);
    void Start() override;

    // Edges included.
    bool Contains(engine::Vector2 p) const;
    engine::Vector2 middle() const;
    float width() const { return bottomRight.x - topLeft.x; }
    float height() const { return topLeft.y - bottomRight.y; }
    Range AllowedRange(float viewWidth, float viewHeight) const;

    // The allowed range for the view of the camera this zone belongs to.
    float cameraMinX() const;
    float cameraMaxX() const;
    float cameraMinY() const;
    float cameraMaxY() const;

  private:
    Range RangeForOwnCamera() const;
};

}  // namespace game
