#pragma once

#include <utility>

#include "engine/core/FieldCodec.hpp"

namespace game {

// Bit flags: the move icons the intro card shows for a level. Any combination may be set.
enum class PimboMoves { None = 0, Cape = 1, Spin = 2, WallJump = 4, GroundPound = 8, Crawl = 16 };

constexpr PimboMoves operator|(PimboMoves a, PimboMoves b) {
    return static_cast<PimboMoves>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr PimboMoves operator&(PimboMoves a, PimboMoves b) {
    return static_cast<PimboMoves>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasMove(PimboMoves set, PimboMoves move) {
    return (set & move) != PimboMoves::None;
}

}  // namespace game

// Data writes a single move by name, or the combined integer.
template <>
struct engine::EnumNames<game::PimboMoves> {
    static constexpr std::pair<const char*, game::PimboMoves> values[] = {
        {"None", game::PimboMoves::None},
        {"Cape", game::PimboMoves::Cape},
        {"Spin", game::PimboMoves::Spin},
        {"WallJump", game::PimboMoves::WallJump},
        {"GroundPound", game::PimboMoves::GroundPound},
        {"Crawl", game::PimboMoves::Crawl},
    };
};
