#pragma once

#include "engine/core/FieldSet.hpp"
#include "engine/core/HandleCodec.hpp"

namespace engine {

class Selectable;

// How a selectable finds its neighbours: automatically (the nearest eligible one in the direction), along
// one axis only, from explicit neighbours set in scene data, or not at all.
struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };

    Mode mode = Mode::Automatic;
    Handle<Selectable> selectOnUp;
    Handle<Selectable> selectOnDown;
    Handle<Selectable> selectOnLeft;
    Handle<Selectable> selectOnRight;

    static void Reflect(FieldSet<Navigation>& f);
};

template <>
struct EnumNames<Navigation::Mode> {
    static constexpr std::pair<const char*, Navigation::Mode> values[] = {
        {"None", Navigation::Mode::None},
        {"Horizontal", Navigation::Mode::Horizontal},
        {"Vertical", Navigation::Mode::Vertical},
        {"Automatic", Navigation::Mode::Automatic},
        {"Explicit", Navigation::Mode::Explicit}};
};

}  // namespace engine
