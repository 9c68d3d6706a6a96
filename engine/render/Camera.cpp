/*
 * Converts points between world, viewport and screen space for an orthographic camera, and looks
 * up the enabled cameras of an engine. Everything rests on the pixel size of the target: it gives
 * the aspect, the aspect and orthographicSize give viewRect, and the world conversions scale by
 * that rectangle. Screen conversions go through viewport space, so the two steps must stay
 * inverses of each other.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
}

Camera* Camera::main(const Engine& engine) {
    for (GameObject* go : engine.FindGameObjectsWithTag("MainCamera")) {
        for (Camera* c : go->GetComponents<Camera>()) {
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(const Engine& engine) {
    std::vector<Camera*> out;
    for (Camera* c : engine.FindObjectsOfType<Camera>()) {
        if (c->enabled()) out.push_back(c);
    }
    return out;
}

// A target texture takes precedence over the display, so aspect and screen points follow the
// texture's size.
int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : engine().display().width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : engine().display().height();
}

// A target without height, such as a collapsed window, yields 1 instead of a division by zero.
float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// orthographicSize is half the height: size 5 on an 800 by 400 target gives a rectangle 20 wide
// and 10 high around the position.
Rect Camera::viewRect() const {
    const Vector3 p = transform().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    return {p.x - halfW, p.y - halfH, halfW * 2.0f, halfH * 2.0f};
}

// With the camera at the origin and a 20 by 10 view, world (5, 0) becomes (0.75, 0.5). Points
// outside the view are not clamped. A zero extent divides by 1, which keeps the result finite.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Rect r = viewRect();
    const float w = r.width != 0.0f ? r.width : 1.0f;
    const float h = r.height != 0.0f ? r.height : 1.0f;
    return {(world.x - r.x) / w, (world.y - r.y) / h, world.z - transform().position().z};
}

// Undoes WorldToViewportPoint, with z added back to the camera's own z. When the view has no
// extent, every viewport x or y maps to the rectangle's edge.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Rect r = viewRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, transform().position().z + viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

// The divisor of 1 for an empty target avoids infinities.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const float w = pixelWidth() > 0 ? static_cast<float>(pixelWidth()) : 1.0f;
    const float h = pixelHeight() > 0 ? static_cast<float>(pixelHeight()) : 1.0f;
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
