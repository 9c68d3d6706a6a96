#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RichText.hpp"
#include "engine/render/TextStyle.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// Text laid out and drawn into a texture. Without colour tags the glyphs are white and the style's colour
// is applied when drawing (so a colour change needs no new image); with colour tags the colours are baked.
struct TextImage {
    std::shared_ptr<Texture> texture;  // nullptr for empty text
    Vector2 size;                      // pixels
    bool colorBaked = false;
};

// Lays out rich text (wrapping at spaces, monospace cells, line alignment) and draws it with one font.
class TextRasterizer {
  public:
    // maxWidth <= 0: no wrapping.
    static Vector2 Measure(Font& font, const std::string& text, const TextStyle& style, float maxWidth);
    static TextImage Render(Font& font, const std::string& text, const TextStyle& style, float maxWidth);
};

}  // namespace engine
