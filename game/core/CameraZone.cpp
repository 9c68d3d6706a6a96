/*
 * Describes a rectangle of the level and works out where a camera's centre may be inside it.
 * CameraFollow on the same object picks among these zones with Contains and asks AllowedRange for
 * limits; the cameraMin and cameraMax getters apply the same calculation to that camera's present
 * view size.
 */
#include "game/core/CameraZone.hpp"

#include "engine/core/GameObject.hpp"
#include "game/core/CameraFollow.hpp"

namespace game {

void CameraZone::Reflect(engine::TypeBuilder<CameraZone>& t) {
    t.Field("topLeft", &CameraZone::topLeft);
    t.Field("bottomRight", &CameraZone::bottomRight);
    t.Field("lockToHorizontal", &CameraZone::lockToHorizontal);
    t.Field("lockToVertical", &CameraZone::lockToVertical);
    t.Field("cameraPosOffset", &CameraZone::cameraPosOffset);
    t.Field("lockOffset", &CameraZone::lockOffset);
    t.Field("snapToBounds", &CameraZone::snapToBounds);
    t.Field("priority", &CameraZone::priority);
}

void CameraZone::Start() {
    cameraFollow = engine::HandleOf(GetComponent<CameraFollow>());
}

bool CameraZone::Contains(engine::Vector2 p) const {
    // y grows upwards, so topLeft.y must be the larger one; swapped corners contain nothing.
    return topLeft.x <= p.x && p.x <= bottomRight.x && bottomRight.y <= p.y && p.y <= topLeft.y;
}

engine::Vector2 CameraZone::middle() const {
    return {(topLeft.x + bottomRight.x) / 2.0f, (topLeft.y + bottomRight.y) / 2.0f};
}

CameraZone::Range CameraZone::AllowedRange(float viewWidth, float viewHeight) const {
    const engine::Vector2 mid = middle();
    Range r;
    if (lockToVertical) {
        // A vertical lock leaves the camera free to move up and down, so it is x that is pinned.
        r.minX = r.maxX = mid.x + lockOffset.x;
    } else {
        // Half a view in from the edge: x from 0 to 30 with a view 20 wide allows 10 to 20. A zone
        // only 10 wide gives 10 to 0, an empty range the callers must handle.
        r.minX = topLeft.x + viewWidth / 2.0f;
        r.maxX = bottomRight.x - viewWidth / 2.0f;
    }
    if (lockToHorizontal) {
        r.minY = r.maxY = mid.y + lockOffset.y;
    } else {
        r.minY = bottomRight.y + viewHeight / 2.0f;
        r.maxY = topLeft.y - viewHeight / 2.0f;
    }
    return r;
}

CameraZone::Range CameraZone::RangeForOwnCamera() const {
    const CameraFollow* follow = cameraFollow.get();
    // Covers calls made before Start has stored the handle.
    if (!follow) follow = GetComponent<CameraFollow>();
    // With no camera component a view of zero size yields the zone's own edges on unlocked axes.
    return follow ? AllowedRange(follow->camWidth(), follow->camHeight()) : AllowedRange(0.0f, 0.0f);
}

float CameraZone::cameraMinX() const {
    return RangeForOwnCamera().minX;
}
float CameraZone::cameraMaxX() const {
    return RangeForOwnCamera().maxX;
}
float CameraZone::cameraMinY() const {
    return RangeForOwnCamera().minY;
}
float CameraZone::cameraMaxY() const {
    return RangeForOwnCamera().maxY;
}

}  // namespace game
