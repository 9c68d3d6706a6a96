#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/RenderTexture.hpp"

namespace engine {

// An orthographic camera looking down +z. Its view is 2 × orthographicSize high and aspect times as wide,
// centred on its position. Viewport points run 0..1 and screen points 0..pixels, both from the lower left
// with y up; z is the distance in front of the camera.
class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.36f, 0.62f, 0.96f, 1.0f};
    // Cameras draw in ascending depth; the first one on the screen clears it.
    float depth = 0.0f;
    // When set, the camera draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    static void Reflect(TypeBuilder<Camera>& t);
    bool IsGameBehaviour() const override { return false; }

    // The first enabled camera on an active object tagged "MainCamera"; nullptr when there is none.
    static Camera* main(const Engine& engine);
    // Every enabled camera on an active object, oldest first.
    static std::vector<Camera*> allCameras(const Engine& engine);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The world rectangle the camera sees.
    Rect viewRect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
};

}  // namespace engine
