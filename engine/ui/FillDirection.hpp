/*
 * Names the four ways a bar can fill and answers two questions about each: which axis it runs
 * along, and whether it runs against that axis.
 */
#pragma once

#include <utility>

#include "engine/core/FieldCodec.hpp"

namespace engine {

// Which way a slider or scroll bar grows as its value rises.
enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline bool IsHorizontal(FillDirection d) {
    return d == FillDirection::LeftToRight || d == FillDirection::RightToLeft;
}
// Reversed means towards smaller coordinates: y points up, so TopToBottom is reversed and
// BottomToTop is not.
inline bool IsReversed(FillDirection d) {
    return d == FillDirection::RightToLeft || d == FillDirection::TopToBottom;
}

template <>
struct EnumNames<FillDirection> {
    static constexpr std::pair<const char*, FillDirection> values[] = {
        {"LeftToRight", FillDirection::LeftToRight},
        {"RightToLeft", FillDirection::RightToLeft},
        {"BottomToTop", FillDirection::BottomToTop},
        {"TopToBottom", FillDirection::TopToBottom}};
};

}  // namespace engine
