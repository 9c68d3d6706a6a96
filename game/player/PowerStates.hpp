#pragma once

#include <utility>

#include "engine/core/FieldCodec.hpp"

namespace game {

// The player's power states and the two size classes the rest of the game asks about.
class PowerStates {
  public:
    enum class PowerupState { tiny = 0, small = 1, big = 2, power = 3 };

    // Below big.
    static bool IsSmall(PowerupState state);
    // Big or powered.
    static bool IsBig(PowerupState state);
};

using PowerupState = PowerStates::PowerupState;

}  // namespace game

template <>
struct engine::EnumNames<game::PowerupState> {
    static constexpr std::pair<const char*, game::PowerupState> values[] = {
        {"tiny", game::PowerupState::tiny},
        {"small", game::PowerupState::small},
        {"big", game::PowerupState::big},
        {"power", game::PowerupState::power}};
};
