#pragma once

#include <utility>

#include "engine/core/FieldCodec.hpp"

namespace game {

// The player form the intro card shows for a level.
enum class PimboType { Normal = 0, Tiny = 1, Vintro = 2, None = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::PimboType> {
    static constexpr std::pair<const char*, game::PimboType> values[] = {
        {"Normal", game::PimboType::Normal},
        {"Tiny", game::PimboType::Tiny},
        {"Vintro", game::PimboType::Vintro},
        {"None", game::PimboType::None},
    };
};
