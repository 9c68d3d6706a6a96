/*
 * Each physics step moves the body, then casts a ray as long as one step of flight. The nearest
 * solid collider on it sets stuckInWall and schedules StickInGround for the moment of arrival.
 * That call brings the arrow to rest and schedules StartFadeOut, whose coroutine ends in Destroy.
 * The velocity must survive until StickInGround has used it, since the direction is worked out
 * from it again there.
 */
#include "game/enemies/Arrow.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

namespace {

constexpr float kMinSpeed = 0.00001f;

}  // namespace

void Arrow::Reflect(engine::TypeBuilder<Arrow>& t) {
    t.Field("stuckInWallTime", &Arrow::stuckInWallTime)
        .Field("stuckOrderInLayer", &Arrow::stuckOrderInLayer)
        .Field("stickInOffset", &Arrow::stickInOffset)
        .Field("fadeTime", &Arrow::fadeTime);
    t.Method("StickInGround", &Arrow::StickInGround).Method("StartFadeOut", &Arrow::StartFadeOut);
}

void Arrow::FixedUpdate() {
    ObjectPhysics::FixedUpdate();
    if (!stuckInWall) LookAhead();
}

engine::Vector2 Arrow::FlightDirection() const {
    const float speed = velocity.magnitude();
    // The early return keeps the division below away from zero. The result has unit length as long
    // as realVelocity differs from velocity in direction only.
    if (speed <= kMinSpeed) return engine::Vector2::zero();
    return realVelocity() / speed;
}

void Arrow::LookAhead() {
    const float speed = velocity.magnitude();
    const engine::Vector2 dir = FlightDirection();
    const engine::Vector3 p = transform().position();
    // The ray of one step; at rest it has no length and finds nothing.
    const float length = speed * engine().time().fixedDeltaTime();
    std::optional<Hit> found;
    for (const auto& h :
         engine().Module<engine::PhysicsWorld>().RaycastAll({p.x, p.y}, dir, length, wallMask.value)) {
        // Trigger zones are no wall to stick in.
        if (!h.collider || h.collider->isTrigger() || &h.collider->gameObject() == &gameObject()) continue;
        // Keeps the nearest hit whatever order the ray reports them in: of 0.3 and 0.1, the wall
        // at 0.1 wins.
        if (!found || h.distance < found->distance) found = Hit{h.collider, h.point, h.distance};
    }
    if (!found) return;
    // Ends the look-ahead in FixedUpdate, so StickInGround is scheduled once.
    stuckInWall = true;
    hit = found;
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->sortingOrder = stuckOrderInLayer;
    // Time to cover the gap plus the offset: a wall 0.1 ahead with offset 0.1 at speed 10 gives
    // 0.02 seconds.
    Invoke("StickInGround", (found->distance + stickInOffset) / speed);
}

void Arrow::StickInGround() {
    if (hit) {
        // Must come before velocity is zeroed, or the direction would be zero and the offset lost.
        const engine::Vector2 at = hit->point + FlightDirection() * stickInOffset;
        SetPosition({at.x, at.y, 0.0f});
    }
    movement = ObjectMovement::still;
    velocity = engine::Vector2::zero();
    if (engine::Collider2D* collider = OwnCollider()) collider->SetEnabled(false);
    // At zero velocity the turn would compute angle 0 and swing the stuck arrow to 180 degrees.
    rotateToMovement = false;
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("HitWall");
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    Invoke("StartFadeOut", stuckInWallTime);
}

void Arrow::StartFadeOut() {
    StartCoroutine(FadeOut());
}

engine::Routine Arrow::FadeOut() {
    float t = 0.0f;
    while (true) {
        // Tested before the division, so a fadeTime of 0 removes the arrow at once.
        if (t >= fadeTime) {
            engine().Destroy(gameObject());
            co_return;
        }
        t += engine().time().deltaTime();
        if (engine::SpriteRenderer* sprite = Sprite()) sprite->SetAlpha(1.0f - t / fadeTime);
        co_await engine::Wait::NextFrame();
    }
}

void Arrow::onTouchWall(engine::GameObject& /*other*/) {}

void Arrow::Land(engine::GameObject& /*other*/) {}

void Arrow::hitByStomp(engine::GameObject& player) {
    // Names the base version, because a plain call would reach the override below and remove the
    // arrow too.
    EnemyAI::hitOnSide(player);
}

void Arrow::hitOnSide(engine::GameObject& player) {
    EnemyAI::hitOnSide(player);
    engine().Destroy(gameObject());
}

}  // namespace game
