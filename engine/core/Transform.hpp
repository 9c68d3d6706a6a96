#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {

class GameObject;

// Position, rotation and scale of an object, local to its parent. World values are derived on read;
// scale follows the parent component-wise, as a 2D game expects.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // World ("lossy") scale.
    Vector3 lossyScale() const;

    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void Translate(Vector3 delta, bool worldSpace = false);
    // Euler degrees, in local space unless worldSpace.
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose (scale included) unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    // Children in order, inactive ones included.
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* Find(const std::string& childName) const;

    // Bumped on every change of this transform or any ancestor, so caches (physics poses) can tell.
    uint64_t version() const;

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    void Touch() { ++ownVersion_; }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t ownVersion_ = 0;
};

}  // namespace engine
