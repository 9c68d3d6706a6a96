/*
 * Keeps each pose local to its parent and derives world values by climbing the parent chain on
 * every read. World setters convert their argument into the parent's space, store it as a local
 * value and call Touch, which feeds version. The parent pointer and the parent's children list
 * describe the same link, so SetParent and DetachFromParent change both together.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace engine {
namespace {

// A zero scale has no inverse, so that axis becomes 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

Vector3 DivideScale(Vector3 v, Vector3 s) { return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)}; }

}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing keeps rounding from building up when rotations are multiplied again and again.
    localRotation_ = q.normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for the local rotation, so the inverse has to stand on the left.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    Touch();
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move. With an unrotated transform at x 10 and scale 2, local x 2
    // becomes 10 + 2 * 2 = 14.
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse order: the offset first, then the rotation, then the scale.
    // An axis with zero scale comes back as 0.
    const Vector3 rotated = Quaternion::Inverse(rotation()) * (world - position());
    return DivideScale(rotated, lossyScale());
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own
    // axes.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point by the same rotation that then turns the object itself, so
    // it keeps its facing relative to the point.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: a transform can't go under itself or its own descendant.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) return;
    }
    // World values and the active state depend on the old parent, so they must be read before the
    // link is cut.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            // A zero in the new parent's scale gives a local scale of 0 on that axis, so the world
            // scale can't be kept there.
            localScale_ = DivideScale(worldScale, parent_->lossyScale());
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized();
            localPosition_ = parent_->InverseTransformPoint(worldPos);
        } else {
            localScale_ = worldScale;
            localRotation_ = worldRot;
            localPosition_ = worldPos;
        }
    }
    Touch();
    owner_->OnParentChanged(wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    // Relies on this transform being in its parent's list, which SetParent ensures.
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. Clamping
    // keeps the insert within the shortened list.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size is one too high once this child is removed, and the clamp brings it down to the
    // end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name() == childName) return child;
    }
    return nullptr;
}

uint64_t Transform::version() const {
    uint64_t v = ownVersion_;
    // Adding the ancestors' counters lets a change to a parent show in its descendants without
    // visiting them.
    for (const Transform* t = parent_; t; t = t->parent_) v += t->ownVersion_;
    return v;
}

}  // namespace engine
