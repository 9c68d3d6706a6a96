/*
 * Turns the box's local size and the collider's offset into one world quad; a new size is stored
 * before ShapeChanged runs, since a rebuild reads it.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vector2 size) {
    if (size.x == size_.x && size.y == size_.y) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::WorldQuads(std::vector<ColliderQuad>& out) const {
    const Vector2 h = size_ * 0.5f;
    const Vector2 o = offset();
    const Transform& t = transform();
    // Corners go around the box, as BoxGeometry measures width along edge 0-1 and height along
    // edge 0-3.
    out.push_back(
        {t.TransformPoint(Vector3(o.x - h.x, o.y - h.y)), t.TransformPoint(Vector3(o.x + h.x, o.y - h.y)),
         t.TransformPoint(Vector3(o.x + h.x, o.y + h.y)), t.TransformPoint(Vector3(o.x - h.x, o.y + h.y))});
}

}  // namespace engine
