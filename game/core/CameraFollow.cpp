/*
 * Moves and zooms the level camera from Update, and shakes it from coroutines. A frame's follow
 * step averages the player positions, picks a zone, works out a target within it, eases position
 * and size towards their targets and, if the zone asks for it, snaps the result into the zone's
 * range. The easing speeds live in smoothDampVelocity between frames. Requests such as a new size
 * or looking up just store a value for the next follow step, while the lock setters write to the
 * current zone.
 */
#include "game/core/CameraFollow.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/CameraZone.hpp"
#include "game/core/GameManager.hpp"

namespace game {

void CameraFollow::Reflect(engine::TypeBuilder<CameraFollow>& t) {
    t.Field("smoothDampTime", &CameraFollow::smoothDampTime);
    t.Field("zoomSmoothTime", &CameraFollow::zoomSmoothTime);
    // Goes through a lambda because a member pointer carries no default arguments.
    t.Custom("ShakeCamera", engine::ArgKind::None,
             [](CameraFollow& c, const engine::Arg&) { c.ShakeCamera(); });
    t.Method("ShakeCameraRepeatedlyDefault", &CameraFollow::ShakeCameraRepeatedlyDefault);
    t.Method("ChangeCameraSize", &CameraFollow::ChangeCameraSize);
    t.Method("StartCameraMoveUp", &CameraFollow::StartCameraMoveUp);
    t.Method("StopCameraMoveUp", &CameraFollow::StopCameraMoveUp);
    t.Method("SetLockOffsetX", &CameraFollow::SetLockOffsetX);
    t.Method("SetLockOffsetY", &CameraFollow::SetLockOffsetY);
    t.Method("SetLockedHorizontal", &CameraFollow::SetLockedHorizontal);
    t.Method("SetLockedVertical", &CameraFollow::SetLockedVertical);
}

void CameraFollow::Start() {
    originalPosition = transform().position();
    // Replaces whatever offset held before Start; y is the look-up distance.
    offset = engine::Vector3(0.0f, 2.0f, 0.0f);
    cam = engine::HandleOf(GetComponent<engine::Camera>());
    if (!cam) engine::Log::Error("CameraFollow on '" + gameObject().name() + "' has no camera on its object");
    // Starting from the present size means no zoom until ChangeCameraSize is called.
    targetOrthographicSize = orthographicSize();
    zones.clear();
    for (CameraZone* zone : gameObject().GetComponents<CameraZone>()) zones.push_back(engine::HandleOf(zone));
    // Decided once: without a zone at this point the camera does not follow, even if zones gain
    // entries later.
    hasZones_ = !zones.empty();
    if (!hasZones_)
        engine::Log::Warning(
            "No CameraZones found on camera. You should add at least one CameraZone to the camera.");
}

void CameraFollow::Update() {
    if (hasZones_ && cam) Follow();
}

float CameraFollow::camHeight() const {
    return 2.0f * orthographicSize();
}
float CameraFollow::camWidth() const {
    return camHeight() * aspect();
}

// --- follow ---

CameraZone* CameraFollow::ChooseZone(const std::vector<engine::Handle<CameraZone>>& zones,
                                     engine::Vector2 p) {
    CameraZone* chosen = nullptr;
    for (const auto& handle : zones) {
        CameraZone* zone = handle.get();
        // A handle whose zone is gone gives null and is passed over.
        if (!zone || !zone->Contains(p)) continue;
        // Strictly greater, so the earlier zone keeps a tie: with priorities 1, 3, 3 the second is
        // chosen.
        if (!chosen || zone->priority > chosen->priority) chosen = zone;
    }
    return chosen;
}

// Clamps the point to the allowed range, then shifts it by a share of half the view. With a zone
// from x 0 to 100 and a view 20 wide the range is 10 to 90; a player at 3 gives 10, and a
// cameraPosOffset.x of 0.1 takes off 1, leaving 9. That lies outside the range, and stays so
// unless the zone snaps.
CameraFollow::Target CameraFollow::TargetFor(const CameraZone& zone, engine::Vector2 p, float viewWidth,
                                             float viewHeight, bool lookingUp, float lookUpOffset) {
    const CameraZone::Range range = zone.AllowedRange(viewWidth, viewHeight);
    const engine::Vector2 mid = zone.middle();
    Target t;
    t.position.x =
        std::max(range.minX, std::min(range.maxX, p.x)) - zone.cameraPosOffset.x * viewWidth * 0.5f;
    t.position.y =
        std::max(range.minY, std::min(range.maxY, p.y)) - zone.cameraPosOffset.y * viewHeight * 0.5f;
    // A zone narrower than the view has its minimum above its maximum, so the middle replaces the
    // clamped value, offset included. A vertical lock already fixes x to one value and needs no
    // centring.
    if (zone.width() < viewWidth && !zone.lockToVertical) {
        t.position.x = mid.x;
        t.centredX = true;
    }
    if (zone.height() < viewHeight && !zone.lockToHorizontal) {
        t.position.y = mid.y;
        t.centredY = true;
    }
    // Added after clamping and centring, so it can leave the range; a snapping zone takes back the
    // excess, or all of it on a centred y axis.
    if (lookingUp) t.position.y += lookUpOffset;
    return t;
}

engine::Vector2 CameraFollow::SnapIntoZone(const CameraZone& zone, engine::Vector2 eased,
                                           const Target& target, float viewWidth, float viewHeight) {
    const CameraZone::Range range = zone.AllowedRange(viewWidth, viewHeight);
    const engine::Vector2 mid = zone.middle();
    // An empty range (min above max) gives its minimum.
    const auto clamp = [](float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); };
    // The flags come from TargetFor, so target must have been made with the same zone and view
    // size.
    return {target.centredX ? mid.x : clamp(eased.x, range.minX, range.maxX),
            target.centredY ? mid.y : clamp(eased.y, range.minY, range.maxY)};
}

float CameraFollow::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                               float deltaTime) {
    return engine::Mathf::SmoothDamp(current, target, velocity, smoothTime, engine::Mathf::Infinity,
                                     deltaTime);
}

void CameraFollow::Follow() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    players.clear();
    for (engine::GameObject* go : manager->GetPlayerObjects()) players.push_back(go->handle());
    // Leaves the camera where it is and keeps the average below from dividing by zero.
    if (players.empty()) return;
    engine::Vector2 sum;
    for (const auto& p : players) sum += p->transform().position().xy();
    const engine::Vector2 average = sum / static_cast<float>(players.size());

    // The average decides, so it can fall outside every zone while single players are inside one.
    // Then currentZone is cleared, and neither position nor zoom moves.
    CameraZone* zone = ChooseZone(zones, average);
    currentZone = engine::HandleOf(zone);
    if (!zone) return;

    // Taken before the zoom step, so target and snap work with the same view size in this frame.
    const float w = camWidth();
    const float h = camHeight();
    const Target target = TargetFor(*zone, average, w, h, isLookingUp, offset.y);
    const float dt = engine().time().deltaTime();
    const engine::Vector3 current = transform().position();
    engine::Vector3 next(SmoothDamp(current.x, target.position.x, smoothDampVelocity.x, smoothDampTime, dt),
                         SmoothDamp(current.y, target.position.y, smoothDampVelocity.y, smoothDampTime, dt),
                         current.z);
    SetOrthographicSize(
        SmoothDamp(orthographicSize(), targetOrthographicSize, smoothDampVelocity.z, zoomSmoothTime, dt));
    if (zone->snapToBounds) {
        // Changes the position but not the stored velocity.
        const engine::Vector2 snapped = SnapIntoZone(*zone, next.xy(), target, w, h);
        next.x = snapped.x;
        next.y = snapped.y;
    }
    transform().SetPosition(next);
}

// --- shakes ---

void CameraFollow::ShakeCamera(float duration, float intensity, float /*decreaseFactor*/,
                               engine::Vector3 axis) {
    // Only the first of overlapping shakes records the resting place; a later one would record a
    // displaced position.
    if (ongoingShakes == 0) originalPosition = transform().position();
    ++ongoingShakes;
    StartCoroutine(Shake(duration, intensity, axis));
}

engine::Routine CameraFollow::Shake(float duration, float intensity, engine::Vector3 axis) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // While paused the shake neither moves nor advances.
        if (engine().time().timeScale() > 0.0f) {
            const float r = engine().random().Range(-0.5f, 0.5f);
            // Measured from the resting place each time, so offsets do not add up. With intensity
            // 1 on axis (0, 1, 0) the camera moves at most 0.5 either way.
            transform().SetLocalPosition(originalPosition + axis * (r * intensity));
            elapsed += engine().time().deltaTime();
        }
        // Also reached while paused; without it the loop would spin without returning to the
        // engine.
        co_await engine::Wait::NextFrame();
    }
    --ongoingShakes;
    // The last shake to finish puts the camera back; earlier ones leave it to those still running.
    if (ongoingShakes == 0) transform().SetLocalPosition(originalPosition);
}

void CameraFollow::ShakeCameraRepeatedly(float duration, float intensity, float decreaseFactor,
                                         engine::Vector3 axis, int numberOfShakes, float delayBetweenShakes) {
    StartCoroutine(
        ShakeRepeatedly(duration, intensity, decreaseFactor, axis, numberOfShakes, delayBetweenShakes));
}

engine::Routine CameraFollow::ShakeRepeatedly(float duration, float intensity, float decreaseFactor,
                                              engine::Vector3 axis, int numberOfShakes,
                                              float delayBetweenShakes) {
    for (int i = 0; i < numberOfShakes; ++i) {
        ShakeCamera(duration, intensity, decreaseFactor, axis);
        // Counts from the start of one shake to the start of the next, so a delay shorter than the
        // duration makes them overlap.
        co_await engine::Wait::Seconds(delayBetweenShakes);
    }
}

void CameraFollow::ShakeCameraRepeatedlyDefault() {
    ShakeCameraRepeatedly(0.1f, 1.0f, 1.0f, {0, 1, 0}, 2, 0.1f);
}

// --- requests from the player and from event lists ---

void CameraFollow::ChangeCameraSize(float newSize) {
    targetOrthographicSize = newSize;
}

void CameraFollow::StartCameraMoveUp() {
    // Calls made while the time scale is zero are ignored, here and in StopCameraMoveUp, so the
    // flag keeps its value through a pause.
    if (engine().time().timeScale() != 0.0f) isLookingUp = true;
}

void CameraFollow::StopCameraMoveUp() {
    if (engine().time().timeScale() != 0.0f) isLookingUp = false;
}

void CameraFollow::SetLockOffsetX(float x) {
    // The value stays on the zone after the camera moves on, and applies again when that zone is
    // chosen next.
    if (CameraZone* zone = currentZone.get()) zone->lockOffset.x = x;
}

void CameraFollow::SetLockOffsetY(float y) {
    if (CameraZone* zone = currentZone.get()) zone->lockOffset.y = y;
}

void CameraFollow::SetLockedHorizontal(bool locked) {
    if (CameraZone* zone = currentZone.get()) zone->lockToHorizontal = locked;
}

void CameraFollow::SetLockedVertical(bool locked) {
    if (CameraZone* zone = currentZone.get()) zone->lockToVertical = locked;
}

engine::Vector2 CameraFollow::GetLockOffset() const {
    const CameraZone* zone = currentZone.get();
    return zone ? zone->lockOffset : engine::Vector2::zero();
}

// --- the camera ---

float CameraFollow::orthographicSize() const {
    const engine::Camera* camera = cam.get();
    // Follow does not run without a camera; this zero serves outside callers, for whom the view
    // then has no height or width.
    return camera ? camera->orthographicSize : 0.0f;
}

void CameraFollow::SetOrthographicSize(float size) {
    if (engine::Camera* camera = cam.get()) camera->orthographicSize = size;
}

float CameraFollow::aspect() const {
    const engine::Camera* camera = cam.get();
    return camera ? camera->aspect() : 1.0f;
}

}  // namespace game
