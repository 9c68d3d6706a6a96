/*
 * Defines the ranks as ordered integers and names them twice: in a constexpr switch from rank to
 * text, and in a table for the engine's enum support. A new rank has to be added to the enum, the
 * switch and the table alike.
 */
#pragma once

#include <utility>

#include "engine/core/FieldCodec.hpp"

namespace game {

// The rank of a run. The rank pictures are indexed by rank - 1.
enum class PlayerRank { Default = 0, D = 1, C = 2, B = 3, A = 4, S = 5 };

constexpr const char* PlayerRankName(PlayerRank rank) {
    switch (rank) {
        case PlayerRank::Default:
            return "Default";
        case PlayerRank::D:
            return "D";
        case PlayerRank::C:
            return "C";
        case PlayerRank::B:
            return "B";
        case PlayerRank::A:
            return "A";
        case PlayerRank::S:
            return "S";
    }
    // Reached only by a value outside the enumerators, such as a cast from 7.
    return "Default";
}

}  // namespace game

// Stands outside namespace game because an engine template cannot be specialized from within it.
template <>
struct engine::EnumNames<game::PlayerRank> {
    static constexpr std::pair<const char*, game::PlayerRank> values[] = {
        {"Default", game::PlayerRank::Default},
        {"D", game::PlayerRank::D},
        {"C", game::PlayerRank::C},
        {"B", game::PlayerRank::B},
        {"A", game::PlayerRank::A},
        {"S", game::PlayerRank::S},
    };
};
