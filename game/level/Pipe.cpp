#include "game/level/Pipe.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/player/PowerStates.hpp"

namespace game {

void Pipe::Reflect(engine::TypeBuilder<Pipe>& t) {
    t.Field("connection", &Pipe::connection)
        .Field("enterDirection", &Pipe::enterDirection)
        .Field("exitDirection", &Pipe::exitDirection)
        .Field("enterDistance", &Pipe::enterDistance)
        .Field("enterAlignType", &Pipe::enterAlignType)
        .Field("insideExitDistance", &Pipe::insideExitDistance)
        .Field("exitDistance", &Pipe::exitDistance)
        .Field("instantExit", &Pipe::instantExit)
        .Field("warpEnterSound", &Pipe::warpEnterSound)
        .Field("requireGroundToEnter", &Pipe::requireGroundToEnter)
        .Field("snapCameraX", &Pipe::snapCameraX)
        .Field("snapCameraY", &Pipe::snapCameraY);
    t.Method("PlayWarpEnterSound", &Pipe::PlayWarpEnterSound);
}

void Pipe::Start() {
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (!connection)
        engine::Log::Error("Pipe '" + gameObject().name() +
                           "': 'connection' is not set; it cannot be entered");
}

engine::Vector3 Pipe::DirectionToVector(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return {0.0f, 1.0f, 0.0f};
        case Direction::Down:
            return {0.0f, -1.0f, 0.0f};
        case Direction::Left:
            return {-1.0f, 0.0f, 0.0f};
        case Direction::Right:
            return {1.0f, 0.0f, 0.0f};
    }
    return engine::Vector3::zero();
}

bool Pipe::CorrectDirectionPressed(const PimboMovement& player) const {
    switch (enterDirection) {
        case Direction::Up:
            return player.moveInput.y > 0.0f;
        case Direction::Down:
            return player.crouchPressed;
        case Direction::Left:
            return player.moveInput.x < 0.0f;
        case Direction::Right:
            return player.moveInput.x > 0.0f;
    }
    return false;
}

void Pipe::OnTriggerStay2D(engine::Collider2D& other) {
    if (isEnteringPipe || !connection || !other.gameObject().CompareTag("Player")) return;
    const PimboMovement* movement = other.gameObject().GetComponent<PimboMovement>();
    if (!movement) {
        if (!warnedNoMovement_)
            engine::Log::Warning("Pipe '" + gameObject().name() + "': '" + other.gameObject().name() +
                                 "' is tagged Player but has no PimboMovement; ignored");
        warnedNoMovement_ = true;
        return;
    }
    if (requireGroundToEnter && !movement->onGround) return;
    if (!CorrectDirectionPressed(*movement)) return;
    // Set before the wait for a ground-pound turn, so a stay in every step of the turn starts one trip only.
    isEnteringPipe = true;
    StartCoroutine(Enter(engine::HandleOf(&other.gameObject().transform())), "Enter");
}

void Pipe::PlayWarpEnterSound() {
    if (warpEnterSound && audioSource) audioSource->PlayOneShot(warpEnterSound);
}

void Pipe::SetTripAnimation(PimboMovement& movement, Direction direction, bool entering) {
    if (engine::Animator* a = movement.animator()) {
        a->SetBool("onGround", !entering || direction != Direction::Up);
        a->SetBool("isSkidding", false);
        a->SetBool("isCrouching", entering && direction == Direction::Down);
        a->SetBool("isRunning", Sideways(direction));
        a->SetFloat("Horizontal", Sideways(direction) ? 1.0f : 0.0f);
    }
    // Through the player's own flip, so the sprite, the facing and the held side always agree.
    if (Sideways(direction)) movement.FlipTo(direction == Direction::Right);
}

engine::Vector3 Pipe::EntryEnd(engine::Transform& player) const {
    const engine::Vector3 pipe = transform().position();
    const engine::Vector3 v = DirectionToVector(enterDirection);
    engine::Vector3 end = pipe + v * enterDistance;
    end.z = pipe.z;
    const engine::Vector3 p = player.position();
    const bool vertical = !Sideways(enterDirection);
    if (enterAlignType == AlignType::Instant) {
        player.SetPosition(vertical ? engine::Vector3(end.x, p.y, p.z) : engine::Vector3(p.x, end.y, p.z));
    } else if (enterAlignType == AlignType::None) {
        if (vertical) {
            end.x = p.x;
        } else {
            end.y = p.y;
        }
    }
    return end;
}

void Pipe::SnapCamera() const {
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera || !connection) return;
    engine::Vector3 c = camera->transform().position();
    const engine::Vector3 target = connection->position();
    if (snapCameraX) c.x = target.x;
    if (snapCameraY) c.y = target.y;
    camera->transform().SetPosition(c);
}

engine::Routine Pipe::Enter(engine::Handle<engine::Transform> player) {
    isEnteringPipe = true;
    while (player && player->gameObject().GetComponent<PimboMovement>() &&
           player->gameObject().GetComponent<PimboMovement>()->groundPoundRotating) {
        engine::Log::Info("Waiting for ground pound rotation to finish...");
        co_await engine::Wait::NextFrame();
    }
    if (!player) {
        isEnteringPipe = false;
        co_return;
    }
    engine::GameObject& go = player->gameObject();
    const engine::Handle<PimboMovement> movement = engine::HandleOf(go.GetComponent<PimboMovement>());
    const engine::Handle<engine::Rigidbody2D> body = engine::HandleOf(go.GetComponent<engine::Rigidbody2D>());
    const engine::Handle<engine::Collider2D> collider =
        engine::HandleOf(go.GetComponent<engine::Collider2D>());
    PlayWarpEnterSound();
    if (body) {
        body->SetVelocity(engine::Vector2::zero());
        body->SetIsKinematic(true);
    }
    if (collider) collider->SetEnabled(false);
    if (movement) {
        // The pound ends first: the player's flip is refused during one.
        movement->StopGroundPound();
        SetTripAnimation(*movement, enterDirection, true);
        movement->SetEnabled(false);
    }
    const engine::Vector3 entryEnd = EntryEnd(*player);
    co_await Move(player, entryEnd, false);
    co_await engine::Wait::Seconds(InsideWait);
    PlayWarpEnterSound();
    SnapCamera();
    if (player && connection) {
        if (instantExit) {
            player->SetPosition(connection->position());
        } else {
            if (movement) SetTripAnimation(*movement, exitDirection, false);
            const engine::Vector3 v = DirectionToVector(exitDirection);
            const engine::Vector3 c = connection->position();
            player->SetPosition(c - v * insideExitDistance);
            engine::Vector3 exitEnd = c + v * exitDistance;
            if (movement && PowerStates::IsBig(movement->powerupState) && !Sideways(exitDirection))
                exitEnd = exitEnd + v * 0.5f;
            co_await Move(player, exitEnd, true);
        }
    }
    if (body) body->SetIsKinematic(false);
    if (collider) collider->SetEnabled(true);
    if (movement) movement->SetEnabled(true);
    isEnteringPipe = false;
}

engine::Routine Pipe::Move(engine::Handle<engine::Transform> player, engine::Vector3 end, bool exit) {
    if (!player) co_return;
    const engine::Vector3 start = player->position();
    const bool fast = !exit && enterAlignType == AlignType::Fast;
    const engine::Vector3 mid = Sideways(enterDirection)
                                    ? engine::Vector3((start.x + end.x) / 2.0f, end.y, start.z)
                                    : engine::Vector3(end.x, (start.y + end.y) / 2.0f, start.z);
    float elapsed = 0.0f;
    while (elapsed < SlideDuration) {
        if (!player) co_return;
        const float t = elapsed;
        if (!fast) {
            player->SetPosition(engine::Vector3::Lerp(start, end, t / SlideDuration));
        } else if (t < 0.5f) {
            const engine::Vector3 p = engine::Vector3::Lerp(start, mid, 2.0f * t);
            player->SetPosition({p.x, p.y, start.z});
        } else {
            player->SetPosition(engine::Vector3::Lerp(mid, end, 2.0f * (t - 0.5f)));
        }
        elapsed += engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
    }
    if (player) player->SetPosition(end);
}

}  // namespace game
