#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class PimboMovement;

// A warp at a pipe's mouth: a player standing in its area and pressing the entry direction slides in,
// waits inside, and slides out at the connection (or appears there at once). The player's own movement,
// collider and physics are off for the whole trip.
class Pipe : public engine::Component {
  public:
    enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };
    // How the player is brought onto the pipe's axis on entry.
    enum class AlignType { None = 0, Slow = 1, Fast = 2, Instant = 3 };

    engine::Handle<engine::Transform> connection;
    Direction enterDirection = Direction::Down;
    Direction exitDirection = Direction::Up;
    float enterDistance = 1.0f;
    AlignType enterAlignType = AlignType::Slow;
    float insideExitDistance = 1.0f;
    float exitDistance = 1.0f;
    bool instantExit = false;
    std::shared_ptr<const engine::AudioClip> warpEnterSound;
    bool requireGroundToEnter = true;
    engine::Handle<engine::AudioSource> audioSource;
    bool isEnteringPipe = false;
    bool snapCameraX = false;
    bool snapCameraY = false;

    static constexpr float SlideDuration = 1.0f;
    static constexpr float InsideWait = 1.0f;

    static void Reflect(engine::TypeBuilder<Pipe>& t);
    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    static engine::Vector3 DirectionToVector(Direction direction);
    bool CorrectDirectionPressed(const PimboMovement& player) const;
    void PlayWarpEnterSound();
    engine::Routine Enter(engine::Handle<engine::Transform> player);
    engine::Routine Move(engine::Handle<engine::Transform> player, engine::Vector3 end, bool exit);

  private:
    static bool Sideways(Direction d) { return d == Direction::Left || d == Direction::Right; }
    static void SetTripAnimation(PimboMovement& movement, Direction direction, bool entering);
    engine::Vector3 EntryEnd(engine::Transform& player) const;
    void SnapCamera() const;
    bool warnedNoMovement_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Pipe::Direction> {
    static constexpr std::pair<const char*, game::Pipe::Direction> values[] = {
        {"Up", game::Pipe::Direction::Up},
        {"Down", game::Pipe::Direction::Down},
        {"Left", game::Pipe::Direction::Left},
        {"Right", game::Pipe::Direction::Right}};
};

template <>
struct engine::EnumNames<game::Pipe::AlignType> {
    static constexpr std::pair<const char*, game::Pipe::AlignType> values[] = {
        {"None", game::Pipe::AlignType::None},
        {"Slow", game::Pipe::AlignType::Slow},
        {"Fast", game::Pipe::AlignType::Fast},
        {"Instant", game::Pipe::AlignType::Instant}};
};
