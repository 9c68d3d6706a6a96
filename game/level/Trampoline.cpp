#include "game/level/Trampoline.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/physics/ObjectPhysics.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

using engine::Vector2;

void Trampoline::Reflect(engine::TypeBuilder<Trampoline>& t) {
    t.Field("objectBounce", &Trampoline::objectBounce)
        .Field("playerBouncePower", &Trampoline::playerBouncePower)
        .Field("objectBouncePower", &Trampoline::objectBouncePower)
        .Field("sideways", &Trampoline::sideways)
        .Field("isVisible", &Trampoline::isVisible);
    t.Method("Bounce", &Trampoline::Bounce);
}

void Trampoline::Bounce() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Bounce");
    if (!isVisible) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

void Trampoline::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    // The normals point from the other body toward the trampoline.
    Vector2 push;
    Vector2 normals;
    for (const auto& contact : collision.contacts) {
        push += contact.normal * contact.normalImpulse;
        normals += contact.normal;
    }
    // A player's own ground step stops its fall before the touch, so a landing can carry no impulse at
    // all: then the side it touched is told by the normals alone.
    if (push == Vector2::zero()) push = normals;
    if (other.CompareTag("Player")) BouncePlayer(other, push);
    if (objectBounce) {
        if (auto* body = other.GetComponent<ObjectPhysics>()) BounceObject(*body);
    }
}

void Trampoline::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!objectBounce) return;
    if (auto* body = other.gameObject().GetComponent<ObjectPhysics>()) BounceObject(*body);
}

void Trampoline::BouncePlayer(engine::GameObject& player, Vector2 push) {
    auto* body = player.GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    if (!sideways) {
        if (push.y >= 0.0f) return;
        if (auto* movement = player.GetComponent<PimboMovement>()) movement->Jump(1.0f, true);
        body->SetVelocityY(body->velocity().y + playerBouncePower);
    } else if (push.x < 0.0f) {
        body->SetVelocityX(body->velocity().x + playerBouncePower);
    } else if (push.x > 0.0f) {
        body->SetVelocityX(body->velocity().x - playerBouncePower);
    } else {
        return;
    }
    Bounce();
}

void Trampoline::BounceObject(ObjectPhysics& body) {
    const engine::Vector3 o = body.transform().position();
    const engine::Vector3 t = transform().position();
    if (!sideways) {
        if (o.y <= t.y || o.x <= t.x - 1.0f || o.x >= t.x + 1.0f) return;
        // A body standing on the trampoline leaves the ground with the bounce.
        if (body.objectState == ObjectPhysics::ObjectState::grounded)
            body.objectState = ObjectPhysics::ObjectState::falling;
        body.velocity.y = objectBouncePower;
    } else {
        if (o.y <= t.y - 1.0f || o.y >= t.y + 1.0f || o.x == t.x) return;
        // Away from the trampoline whichever way the body faced.
        const float away = o.x > t.x ? objectBouncePower : -objectBouncePower;
        body.SetRealVelocity({away, body.realVelocity().y});
    }
    Bounce();
}

}  // namespace game
