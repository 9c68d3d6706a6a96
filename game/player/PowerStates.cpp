/*
 * Splits the four power states into two halves, so each state passes exactly one of the tests.
 */
#include "game/player/PowerStates.hpp"

namespace game {

bool PowerStates::IsSmall(PowerupState state) {
    return state == PowerupState::tiny || state == PowerupState::small;
}

bool PowerStates::IsBig(PowerupState state) {
    return state == PowerupState::big || state == PowerupState::power;
}

}  // namespace game
