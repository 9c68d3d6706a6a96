#pragma once

#include <string>
#include <utility>

#include "engine/core/Color.hpp"

namespace engine {

// Where text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<const char*, TextAlignment> values[] = {
        {"UpperLeft", TextAlignment::UpperLeft},       {"UpperCenter", TextAlignment::UpperCenter},
        {"UpperRight", TextAlignment::UpperRight},     {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
        {"LowerLeft", TextAlignment::LowerLeft},       {"LowerCenter", TextAlignment::LowerCenter},
        {"LowerRight", TextAlignment::LowerRight}};
};

// How a piece of text is drawn. Sizes are in pixels of the target it is drawn on.
struct TextStyle {
    // A file in the DejaVu folder ("DejaVuSans-Bold.ttf") or an absolute path.
    std::string font = "DejaVuSans.ttf";
    float size = 24.0f;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Break lines at spaces to fit the rectangle's width.
    bool wrap = false;
    float lineSpacing = 1.0f;
    // Read <mspace=…> and <color=…> tags; other tags are drawn as text.
    bool richText = true;
};

}  // namespace engine
