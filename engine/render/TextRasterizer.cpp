/*
 * Breaks rich text into lines of positioned glyphs and either measures them or blends them into a
 * new texture. Measure and Render send the parsed characters through the same Layout and LineStep,
 * so for equal arguments they agree on the size. Render then shifts each line for its alignment,
 * blends the glyphs into a pixel buffer in memory and hands that to the texture once at the end.
 */
#include "engine/render/TextRasterizer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Placed {
    RichText::Char ch;
    float x = 0.0f;
    float advance = 0.0f;
};

struct Line {
    std::vector<Placed> glyphs;
    float width = 0.0f;
};

// A cell width in ems comes first, then one in pixels, then the glyph's own advance: 0.6 em at a
// pixel size of 20 makes the character 12 pixels wide.
float AdvanceOf(Font& font, const RichText::Char& c) {
    if (c.monospaceEm > 0.0f) return c.monospaceEm * static_cast<float>(font.pixelSize());
    if (c.monospacePx > 0.0f) return c.monospacePx;
    return static_cast<float>(font.GetGlyph(c.codepoint).advance);
}

// Glyphs moved to another line still carry their old positions, so x is counted again from 0.
void Relayout(Line& line) {
    float x = 0.0f;
    for (Placed& p : line.glyphs) {
        p.x = x;
        x += p.advance;
    }
    line.width = x;
}

// Moves the words after the last space of a full line onto a new line.
bool BreakAtSpace(Line& full, Line& next) {
    // Searching from the end keeps as many words as possible on the full line. The decrement
    // inside the test lets the unsigned index reach 0 without wrapping.
    for (size_t i = full.glyphs.size(); i-- > 0;) {
        if (full.glyphs[i].ch.codepoint != U' ') continue;
        // Breaking at a leading space would leave an empty line behind, so this counts as no place
        // to break.
        if (i == 0) return false;
        // The tail must be copied before resize drops it. The space goes to neither line: "ab cd"
        // becomes "ab" and "cd".
        next.glyphs.assign(full.glyphs.begin() + static_cast<ptrdiff_t>(i) + 1, full.glyphs.end());
        full.glyphs.resize(i);
        Relayout(full);
        Relayout(next);
        return true;
    }
    return false;
}

std::vector<Line> Layout(Font& font, const std::vector<RichText::Char>& chars, float maxWidth) {
    // Starting with one line means the list is never empty, so lines.size() - 1 in the callers
    // cannot wrap around.
    std::vector<Line> lines(1);
    for (const RichText::Char& c : chars) {
        if (c.codepoint == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (c.codepoint == U'\r') continue;
        Line& line = lines.back();
        const float adv = AdvanceOf(font, c);
        // A space never starts a break and may hang over the edge. An empty line takes its first
        // glyph even if that is wider than maxWidth. With glyphs of 10 pixels and a limit of 45,
        // the d of "ab cd" would reach 50, so "c" moves to a new line and d follows it.
        if (maxWidth > 0.0f && line.width + adv > maxWidth && !line.glyphs.empty() && c.codepoint != U' ') {
            Line next;
            if (BreakAtSpace(line, next))
                lines.push_back(std::move(next));
            else
                lines.emplace_back();
        }
        // Growing the list can move its elements, which leaves the reference line dangling, so the
        // last line is fetched again.
        Line& target = lines.back();
        // While wrapping, spaces at the start of every line but the first are dropped, also after
        // an explicit newline.
        if (target.glyphs.empty() && c.codepoint == U' ' && lines.size() > 1 && maxWidth > 0.0f) continue;
        target.glyphs.push_back({c, target.width, adv});
        target.width += adv;
    }
    return lines;
}

// Only the horizontal half of the alignment matters here. imageWidth is the widest line, which
// itself gets 0; a line of 30 pixels centred in 101 starts at floor(35.5) = 35.
float LineOffset(TextAlignment a, float imageWidth, float lineWidth) {
    switch (a) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            return std::floor((imageWidth - lineWidth) * 0.5f);
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return imageWidth - lineWidth;
        default:
            return 0.0f;
    }
}

// Draws the glyph over what is already there, with colour channels not multiplied by alpha and
// four bytes per pixel.
void BlendGlyph(Texture& target, std::vector<uint8_t>& px, const Font::Glyph& g, int x0, int y0, Color c) {
    const int w = target.width();
    const int h = target.height();
    for (int y = 0; y < g.height; ++y) {
        const int ty = y0 + y;
        // Rows and columns outside the image are skipped; otherwise the index below would hit
        // another row or leave the buffer.
        if (ty < 0 || ty >= h) continue;
        for (int x = 0; x < g.width; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= w) continue;
            const float a =
                g.alpha[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] /
                255.0f * c.a;
            if (a <= 0.0f) continue;
            uint8_t* d =
                &px[(static_cast<size_t>(ty) * static_cast<size_t>(w) + static_cast<size_t>(tx)) * 4];
            const float da = d[3] / 255.0f;
            // Combined coverage: 0.5 over 0.5 gives 0.75. mix divides by it to get back a colour
            // that is not scaled by alpha.
            const float oa = a + da * (1.0f - a);
            auto mix = [&](uint8_t dst, float src) {
                const float v = (src * a + dst / 255.0f * da * (1.0f - a)) / (oa > 0.0f ? oa : 1.0f);
                return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            d[0] = mix(d[0], c.r);
            d[1] = mix(d[1], c.g);
            d[2] = mix(d[2], c.b);
            d[3] = static_cast<uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
}

// Rounded so that each line starts on a whole pixel; a spacing of zero or less counts as 1.
float LineStep(Font& font, const TextStyle& style) {
    return std::round(static_cast<float>(font.lineHeight()) *
                      (style.lineSpacing > 0.0f ? style.lineSpacing : 1.0f));
}

}  // namespace

Vector2 TextRasterizer::Measure(Font& font, const std::string& text, const TextStyle& style, float maxWidth) {
    const auto lines = Layout(font, RichText::Parse(text, style.richText), style.wrap ? maxWidth : 0.0f);
    float w = 0.0f;
    for (const Line& l : lines) w = std::max(w, l.width);
    const float step = LineStep(font, style);
    // The last line adds its plain height, not a step: three lines of height 20 at spacing 1.5
    // give 2 * 30 + 20 = 80.
    return {std::ceil(w),
            step * static_cast<float>(lines.size() - 1) + static_cast<float>(font.lineHeight())};
}

TextImage TextRasterizer::Render(Font& font, const std::string& text, const TextStyle& style,
                                 float maxWidth) {
    const auto chars = RichText::Parse(text, style.richText);
    const auto lines = Layout(font, chars, style.wrap ? maxWidth : 0.0f);
    float w = 0.0f;
    for (const Line& l : lines) w = std::max(w, l.width);
    const float step = LineStep(font, style);
    const float hgt = step * static_cast<float>(lines.size() - 1) + static_cast<float>(font.lineHeight());
    TextImage image;
    image.size = {std::ceil(w), hgt};
    // Text without width gets no texture, but size already holds the height of its lines.
    if (w <= 0.0f) return image;
    image.colorBaked = RichText::HasColor(chars);
    auto texture =
        std::make_shared<Texture>(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(hgt)), "text");
    texture->SetSmooth(true);
    // A local copy: the texture receives the blended glyphs only through SetPixels below.
    std::vector<uint8_t> px = texture->pixels();
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float offset = LineOffset(style.alignment, w, line.width);
        const int y0 = static_cast<int>(step * static_cast<float>(li));
        for (const Placed& p : line.glyphs) {
            const Font::Glyph& g = font.GetGlyph(p.ch.codepoint);
            float x = offset + p.x;
            if (p.ch.monospaceEm > 0.0f || p.ch.monospacePx > 0.0f)
                x += (p.advance - static_cast<float>(g.advance)) * 0.5f;  // centred in its cell
            Color c = Color::white();
            // A tagged character keeps its own red, green and blue but fades with the style: tag
            // alpha 0.5 and style alpha 0.5 give 0.25. Untagged ones take the style's colour,
            // because a baked image is not tinted later.
            if (image.colorBaked)
                c = p.ch.color
                        ? Color(p.ch.color->r, p.ch.color->g, p.ch.color->b, p.ch.color->a * style.color.a)
                        : style.color;
            BlendGlyph(*texture, px, g, static_cast<int>(std::lround(x)), y0, c);
        }
    }
    texture->SetPixels(0, 0, texture->width(), texture->height(), px);
    image.texture = std::move(texture);
    return image;
}

}  // namespace engine
