#include "engine/physics/PlatformEffector2D.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

void PlatformEffector2D::Reflect(TypeBuilder<PlatformEffector2D>& t) {
    t.Field("useOneWay", &PlatformEffector2D::useOneWay_);
    t.Field("rotationalOffset", &PlatformEffector2D::rotationalOffset_);
}

// Colliders read their effector's state when a contact begins, so switching it off needs no notice.
void PlatformEffector2D::OnEnable() {
    for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->effector_ = HandleOf(this);
}

Vector2 PlatformEffector2D::SolidDirection() const {
    const float degrees = transform().eulerAngles().z + rotationalOffset_;
    const float r = degrees * kDegToRad;
    // Up turned counter-clockwise by the angle.
    return {-std::sin(r), std::cos(r)};
}

}  // namespace engine
