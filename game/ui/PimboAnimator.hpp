/*
 * Defines a small enum with fixed numbers and the table that pairs each value with its text name.
 */
#pragma once

#include <utility>

#include "engine/core/FieldCodec.hpp"

namespace game {

// The credited animator of a level's video.
enum class PimboAnimator { Orsindo = 0, Kaldrit = 1, None = 2, Fospernak = 3, Grivantle = 4 };

}  // namespace game

// Sits outside namespace game because it specialises an engine template. A new enum value needs a
// matching row here.
template <>
struct engine::EnumNames<game::PimboAnimator> {
    static constexpr std::pair<const char*, game::PimboAnimator> values[] = {
        {"Orsindo", game::PimboAnimator::Orsindo},     {"Kaldrit", game::PimboAnimator::Kaldrit},
        {"None", game::PimboAnimator::None},           {"Fospernak", game::PimboAnimator::Fospernak},
        {"Grivantle", game::PimboAnimator::Grivantle},
    };
};
