#pragma once

#include <vector>

#include "engine/physics/ContactPoint2D.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// What a collision hook receives. "collider" and "gameObject" are the other side; the pointers are valid
// for the duration of the hook.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
