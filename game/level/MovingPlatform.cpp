/*
 * Drives a platform from waypoint to waypoint with a rest at each one. Update moves towards
 * nextPoint; on arrival it hands over to WaitAtPoint, which rests, advances nextPointNum and loads
 * the new position. While isWaiting is set Update does nothing, so the routine alone controls the
 * platform during a rest.
 */
#include "game/level/MovingPlatform.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace game {

using engine::Vector3;

void MovingPlatform::Reflect(engine::TypeBuilder<MovingPlatform>& t) {
    t.Field("points", &MovingPlatform::points);
    t.Field("speed", &MovingPlatform::speed);
    t.Field("waitTime", &MovingPlatform::waitTime);
    t.Field("nextPointNum", &MovingPlatform::nextPointNum);
    t.Field("nextPoint", &MovingPlatform::nextPoint);
    t.Field("isWaiting", &MovingPlatform::isWaiting);
}

engine::Vector2 MovingPlatform::velocity() const {
    // At the waypoint the difference is zero, and nextPoint changes only as a rest ends.
    const engine::Vector2 toNext = (nextPoint - transform().position()).xy();
    return toNext.normalized() * speed;
}

void MovingPlatform::Start() {
    nextPointNum = 0;
    isWaiting = false;
    // A platform needs its waypoints; an empty entry is named here and passed over on the way.
    if (points.empty()) {
        engine::Log::Error(ToString() + ": points has no waypoint; the platform stays where it is");
        reportedMissingPoints_ = true;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) {
            engine::Log::Error(ToString() + ": waypoint " + std::to_string(i) + " of points is missing");
            reportedMissingPoints_ = true;
        }
    }
}

bool MovingPlatform::ReadPoint(int index, Vector3& out) const {
    if (index < 0 || index >= static_cast<int>(points.size())) return false;
    const engine::GameObject* point = points[static_cast<size_t>(index)].get();
    if (!point) return false;
    out = point->transform().position();
    return true;
}

void MovingPlatform::Update() {
    if (isWaiting) return;
    // The squared limit equals a distance of 0.00001. It can be this tight because MoveTowards
    // lands on its target instead of passing it.
    if ((transform().position() - nextPoint).sqrMagnitude() < 1e-10f) {
        StartCoroutine(WaitAtPoint());
        return;
    }
    Vector3 target;
    if (!ReadPoint(nextPointNum, target)) {
        // An empty waypoint entry is passed over after the usual rest.
        if (!reportedMissingPoints_) {
            engine::Log::Error(ToString() + ": waypoint " + std::to_string(nextPointNum) +
                               " of points is missing");
        }
        reportedMissingPoints_ = true;
        StartCoroutine(WaitAtPoint());
        return;
    }
    // Read again every frame, so a waypoint that is itself moving is followed.
    nextPoint = target;
    const float step = speed * engine().time().deltaTime();
    transform().SetPosition(Vector3::MoveTowards(transform().position(), nextPoint, step));
}

engine::Routine MovingPlatform::WaitAtPoint() {
    isWaiting = true;
    co_await engine::Wait::Seconds(waitTime);
    nextPointNum += 1;
    // Wraps to the first waypoint: with three points, 2 goes to 3 and then to 0. An empty list
    // also ends at 0.
    if (nextPointNum >= static_cast<int>(points.size())) nextPointNum = 0;
    Vector3 target;
    // For an empty entry nextPoint keeps the old position, so the next Update finds the platform
    // already there and starts another rest, which advances past the gap.
    if (ReadPoint(nextPointNum, target)) nextPoint = target;
    isWaiting = false;
}

}  // namespace game
