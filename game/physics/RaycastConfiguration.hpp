#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/FieldSet.hpp"
#include "engine/core/Vector2.hpp"

namespace game {

// The four ways the giant crusher falls; it returns the opposite way.
enum class FallDirections : int32_t { Down = 0, Left = 1, Right = 2, Up = 3 };

// One hit-effect probe of a falling body: a box around the body and the point where its effect appears,
// for the fall directions it watches.
struct RaycastConfiguration {
    engine::Vector2 offset;
    engine::Vector2 size;
    engine::Vector2 effectSpawnOffset;
    std::vector<FallDirections> allowedDirections;

    bool Allows(FallDirections direction) const;
    static void Reflect(engine::FieldSet<RaycastConfiguration>& f);
};

}  // namespace game

template <>
struct engine::EnumNames<game::FallDirections> {
    using E = game::FallDirections;
    static constexpr std::pair<const char*, E> values[] = {
        {"Down", E::Down}, {"Left", E::Left}, {"Right", E::Right}, {"Up", E::Up}};
};
