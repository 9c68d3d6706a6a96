#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class Camera;
}

namespace game {

class CameraZone;

// Drives the level camera: follows the average of the players inside the highest-priority zone that
// holds them, eases there with a critically damped spring, raises the view while the player looks up,
// and shakes on request.
class CameraFollow : public engine::Component {
  public:
    // Where the camera should go in a zone, and whether an axis was centred because the zone is smaller.
    struct Target {
        engine::Vector2 position;
        bool centredX = false;
        bool centredY = false;
    };

    std::vector<engine::Handle<engine::GameObject>> players;
    float smoothDampTime = 0.15f;
    // x and y for the position, z for the zoom.
    engine::Vector3 smoothDampVelocity;
    std::vector<engine::Handle<CameraZone>> zones;
    engine::Handle<CameraZone> currentZone;
    engine::Handle<engine::Camera> cam;
    engine::Vector3 originalPosition;
    bool isLookingUp = false;
    // Only y is used.
    engine::Vector3 offset{0.0f, 2.0f, 0.0f};
    int ongoingShakes = 0;
    float targetOrthographicSize = 5.0f;
    float zoomSmoothTime = 0.2f;

    static void Reflect(engine::TypeBuilder<CameraFollow>& t);
    void Start() override;
    void Update() override;

    // View height (twice the orthographic size) and width (height times aspect).
    float camHeight() const;
    float camWidth() const;

    // One shake; decreaseFactor is accepted for the callers' sake and not used.
    void ShakeCamera(float duration = 0.5f, float intensity = 0.1f, float decreaseFactor = 1.0f,
                     engine::Vector3 axis = engine::Vector3::zero());
    void ShakeCameraRepeatedly(float duration, float intensity, float decreaseFactor, engine::Vector3 axis,
                               int numberOfShakes, float delayBetweenShakes);
    void ShakeCameraRepeatedlyDefault();
    void ChangeCameraSize(float newSize);
    void StartCameraMoveUp();
    void StopCameraMoveUp();

    // On the current zone; before any zone has been chosen they do nothing.
    void SetLockOffsetX(float x);
    void SetLockOffsetY(float y);
    void SetLockedHorizontal(bool locked);
    void SetLockedVertical(bool locked);
    engine::Vector2 GetLockOffset() const;

    // --- the follow maths ---
    // The first zone of the highest priority that contains p (edges included); nullptr when none does.
    static CameraZone* ChooseZone(const std::vector<engine::Handle<CameraZone>>& zones, engine::Vector2 p);
    static Target TargetFor(const CameraZone& zone, engine::Vector2 p, float viewWidth, float viewHeight,
                            bool lookingUp, float lookUpOffset);
    // Forces an eased position inside the zone's allowed range (or onto its middle on a centred axis).
    static engine::Vector2 SnapIntoZone(const CameraZone& zone, engine::Vector2 eased, const Target& target,
                                        float viewWidth, float viewHeight);
    // One critically damped spring step with no speed limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

  private:
    engine::Routine Shake(float duration, float intensity, engine::Vector3 axis);
    engine::Routine ShakeRepeatedly(float duration, float intensity, float decreaseFactor,
                                    engine::Vector3 axis, int numberOfShakes, float delayBetweenShakes);
    void Follow();
    float orthographicSize() const;
    void SetOrthographicSize(float size);
    float aspect() const;

    bool hasZones_ = false;
};

}  // namespace game
