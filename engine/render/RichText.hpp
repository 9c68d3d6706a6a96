#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"

namespace engine {

// Text with its rich-text tags read: each character with the colour and monospace cell it carries.
// Tags read: <mspace=0.8em> (or pixels: <mspace=12>) … </mspace>, <color=#rrggbb[aa]> or <color=red> …
// </color>. Any other tag stays in the text as written.
class RichText {
  public:
    struct Char {
        char32_t codepoint = 0;
        std::optional<Color> color;  // from a colour tag
        float monospaceEm = 0.0f;    // cell width in em; 0 = proportional
        float monospacePx = 0.0f;    // or in pixels
    };

    static std::vector<Char> Parse(const std::string& utf8, bool readTags);
    static std::u32string DecodeUtf8(const std::string& utf8);
    // True when any character carries its own colour.
    static bool HasColor(const std::vector<Char>& chars);
};

}  // namespace engine
