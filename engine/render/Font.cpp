/*
 * Opens a TrueType face through SDL_ttf and turns glyphs into alpha masks on demand. Open is the
 * way to get a Font, which then owns the SDL_ttf handle until its destructor closes it. GetGlyph
 * renders a codepoint on first use and answers later requests from its cache.
 */
#include "engine/render/Font.hpp"

#include "engine/core/Log.hpp"

namespace engine {

std::unique_ptr<Font> Font::Open(const std::filesystem::path& file, int pixelSize) {
    // SDL_ttf is started by the first font that needs it and left running for the others.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
        return nullptr;
    }
    // The error_code overload keeps exists from throwing; a path that cannot be queried is treated
    // as missing.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Error("Font '" + file.string() +
                   "' is missing; text cannot be drawn (install the Debian package fonts-dejavu-core)");
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize < 1 ? 1 : pixelSize);
    if (!font) {
        Log::Error("Font '" + file.string() + "' could not be opened: " + TTF_GetError());
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(font, pixelSize < 1 ? 1 : pixelSize));
}

Font::Font(TTF_Font* font, int size)
    : font_(font), size_(size), lineHeight_(TTF_FontHeight(font)), ascent_(TTF_FontAscent(font)) {}

Font::~Font() {
    TTF_CloseFont(font_);
}

// The reference stays valid as more glyphs are added, because unordered_map does not move its
// elements on a rehash. Failures are cached too: a glyph that cannot be rendered keeps width 0 and
// an empty mask, and is not tried again.
const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = advance;
    g.height = lineHeight_;
    if (SDL_Surface* s =
            TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255})) {
        // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel on any platform.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            g.width = rgba->w;
            g.height = rgba->h;
            g.alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                // Surface rows may be padded, so they step by pitch while the mask is packed. At
                // width 3, pixel (2, 1) reads byte 11 of row 1 and lands in alpha[5].
                const auto* row =
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x)
                    g.alpha[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) + static_cast<size_t>(x)] =
                        row[x * 4 + 3];
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
    }
    return glyphs_.emplace(codepoint, std::move(g)).first->second;
}

}  // namespace engine
