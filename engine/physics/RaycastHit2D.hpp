#pragma once

#include "engine/core/Vector2.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// A query hit; empty (false) when nothing was hit. The pointers are valid until the end of the frame.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    GameObject* bodyObject = nullptr;  // the object of its body, or the collider's object when bodyless
    Vector2 point;
    Vector2 normal;
    float fraction = 0.0f;
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
