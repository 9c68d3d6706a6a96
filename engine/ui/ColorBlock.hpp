/*
 * Holds one colour per interaction state plus a multiplier as a plain value, with defaults that
 * work unconfigured, and lists its members by name for reflection.
 */
#pragma once

#include "engine/core/Color.hpp"
#include "engine/core/FieldSet.hpp"

namespace engine {

// The tints a selectable gives its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    // The same grey as the pressed state but with half the alpha, so the two differ by
    // transparency alone.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    static void Reflect(FieldSet<ColorBlock>& f) {
        f.Field("normalColor", &ColorBlock::normalColor);
        f.Field("highlightedColor", &ColorBlock::highlightedColor);
        f.Field("pressedColor", &ColorBlock::pressedColor);
        f.Field("selectedColor", &ColorBlock::selectedColor);
        f.Field("disabledColor", &ColorBlock::disabledColor);
        f.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

}  // namespace engine
