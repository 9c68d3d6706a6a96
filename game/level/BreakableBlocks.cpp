/*
 * Breaks a block once. Break latches broken, throws out the pieces, plays the sound, hides the
 * block and turns off its collider, then raises OnBreak and schedules the removal. The object
 * outlives the break by kRemoveDelay seconds, so the sound source and the OnBreak listeners still
 * have a live block to work with. TriggerShakeCamera stands apart from this path: Break does not
 * call it itself.
 */
#include "game/level/BreakableBlocks.hpp"

#include <array>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/CameraFollow.hpp"

namespace game {

namespace {

constexpr float kRemoveDelay = 2.0f;

struct Piece {
    engine::Vector2 offset;
    engine::Vector2 velocity;
};
// Left pieces fly left and right pieces fly right. The upper pair starts faster (16 against 10),
// so the two rows draw apart in flight.
constexpr std::array<Piece, 4> kPieces{{
    {{-0.25f, 0.25f}, {-4.0f, 16.0f}},
    {{0.25f, 0.25f}, {4.0f, 16.0f}},
    {{-0.25f, -0.25f}, {-4.0f, 10.0f}},
    {{0.25f, -0.25f}, {4.0f, 10.0f}},
}};

}  // namespace

void BreakableBlocks::Reflect(engine::TypeBuilder<BreakableBlocks>& t) {
    t.Field("BlockPiece", &BreakableBlocks::BlockPiece)
        .Field("breakSound", &BreakableBlocks::breakSound)
        .Field("OnBreak", &BreakableBlocks::OnBreak)
        .Field("broken", &BreakableBlocks::broken);
    t.Method("Break", &BreakableBlocks::Break)
        .Method("TriggerShakeCamera", &BreakableBlocks::TriggerShakeCamera);
}

void BreakableBlocks::Break() {
    if (broken) return;
    // Set before any side effect, so an OnBreak listener that calls Break again returns at the
    // guard above.
    broken = true;
    if (BlockPiece) SpawnPieces();
    if (breakSound)
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(breakSound);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    OnBreak.Invoke();
    engine().Destroy(gameObject(), kRemoveDelay);
}

void BreakableBlocks::SpawnPieces() {
    const engine::Vector3 p = transform().position();
    for (const Piece& piece : kPieces) {
        // Depth is fixed at -3 whatever the block's own z: a block at (5, 2) puts its first piece
        // at (4.75, 2.25, -3).
        engine::GameObject* made =
            engine().Instantiate(*BlockPiece, {p.x + piece.offset.x, p.y + piece.offset.y, -3.0f});
        if (!made) continue;
        if (auto* body = made->GetComponent<engine::Rigidbody2D>()) {
            body->SetVelocity(piece.velocity);
        } else {
            engine::Log::Error("Brick piece '" + made->name() + "' has no Rigidbody2D; it does not fly");
        }
    }
}

void BreakableBlocks::TriggerShakeCamera() {
    if (auto* camera = engine().FindObjectOfType<CameraFollow>())
        camera->ShakeCamera(0.5f, 0.2f, 1.0f, {0, 1, 0});
}

}  // namespace game
