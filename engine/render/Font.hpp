#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A TrueType font at one pixel size, with its glyphs rendered once each as coverage masks.
class Font {
  public:
    struct Glyph {
        int width = 0;               // of the bitmap
        int height = 0;              // the font's line height
        int advance = 0;             // pen advance in pixels
        std::vector<uint8_t> alpha;  // coverage, rows from the top of the line
    };

    // nullptr with a log line when the file is missing or unreadable.
    static std::unique_ptr<Font> Open(const std::filesystem::path& file, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Where the engine looks for its fonts (Debian's fonts-dejavu-core).
    static std::filesystem::path DefaultDirectory() { return "/usr/share/fonts/truetype/dejavu"; }
    static std::string DefaultFace() { return "DejaVuSans.ttf"; }

    int pixelSize() const { return size_; }
    int lineHeight() const { return lineHeight_; }
    int ascent() const { return ascent_; }
    const Glyph& GetGlyph(char32_t codepoint);

  private:
    Font(TTF_Font* font, int size);
    TTF_Font* font_;
    int size_;
    int lineHeight_;
    int ascent_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
