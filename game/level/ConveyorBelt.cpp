/*
 * Each frame the belt passes its direction to an Animator and, while the object tagged "Player" is
 * its direct child, shifts that player along x. The carrying works through the transform
 * hierarchy: the belt steps aside with its child, lets go of it, steps back and takes it up again.
 * Resizing is separate and lays out the two ends, the stretched middle and the collider around the
 * belt's own origin.
 */
#include "game/level/ConveyorBelt.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void ConveyorBelt::Reflect(engine::TypeBuilder<ConveyorBelt>& t) {
    t.Field("left", &ConveyorBelt::left);
    t.Field("middle", &ConveyorBelt::middle);
    t.Field("right", &ConveyorBelt::right);
    t.Field("length", &ConveyorBelt::length);
    t.Field("speed", &ConveyorBelt::speed);
    t.Field("direction", &ConveyorBelt::direction);
    t.Method("ChangeLength", &ConveyorBelt::ChangeLength);
}

void ConveyorBelt::Start() {
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    if (!animator)
        engine::Log::Warning(ToString() + ": no Animator for \"direction\"; the belt's look stays as it is");
}

void ConveyorBelt::ChangeLength(int newLength) {
    length = newLength;
    const float n = static_cast<float>(newLength);
    // With newLength 5 the ends go to x = -2 and +2, the middle becomes 3 wide and the collider 5,
    // so ends one unit wide just fill it. Each missing piece is logged and skipped, and the rest
    // are still laid out.
    if (engine::GameObject* end = left.get()) {
        end->transform().SetLocalPosition({(n - 1.0f) * -0.5f, 0.0f, 0.0f});
    } else {
        engine::Log::Error(ToString() + ": left is not set; that end is not placed");
    }
    engine::SpriteRenderer* sprite = middle ? middle->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (sprite) {
        sprite->size = {n - 2.0f, 1.0f};
    } else {
        engine::Log::Error(ToString() + ": middle is not set or has no SpriteRenderer; it is not stretched");
    }
    if (engine::GameObject* end = right.get()) {
        end->transform().SetLocalPosition({(n - 1.0f) * 0.5f, 0.0f, 0.0f});
    } else {
        engine::Log::Error(ToString() + ": right is not set; that end is not placed");
    }
    if (auto* box = GetComponent<engine::BoxCollider2D>()) {
        box->SetSize({n, 1.0f});
    } else {
        engine::Log::Error(ToString() + ": no BoxCollider2D to size");
    }
}

float ConveyorBelt::GetDirectionMultiplier() const {
    return direction == ConveyorDirection::Right ? 1.0f : -1.0f;
}

void ConveyorBelt::Update() {
    if (engine::Animator* anim = animator.get())
        anim->SetBool("direction", direction == ConveyorDirection::Right);
    engine::GameObject* player = engine().FindWithTag("Player");
    if (!player) return;
    if (player->transform().parent() != &transform()) return;
    CarryPlayer(player->transform());
}

// Moving the belt moves its child; the belt then goes back and the player stays moved.
void ConveyorBelt::CarryPlayer(engine::Transform& player) {
    const engine::Vector3 beltPosition = transform().position();
    // A speed of 2 to the left over a frame of 0.02 seconds gives a step of -0.04.
    transform().SetPosition(
        beltPosition +
        engine::Vector3(speed * GetDirectionMultiplier() * engine().time().deltaTime(), 0.0f, 0.0f));
    // Letting go must come before the belt's return, or the child would be pulled back by the same
    // amount. Attaching it again keeps the parent test in Update true for the next frame.
    player.SetParent(nullptr);
    transform().SetPosition(beltPosition);
    player.SetParent(&transform());
}

}  // namespace game
