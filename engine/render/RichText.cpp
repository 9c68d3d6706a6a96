/*
 * Turns UTF-8 text into characters that each carry their own style. Parse decodes the whole string
 * to code points first, then walks it once, handing the text between '<' and the next '>' to
 * ApplyTag. Accepted tags push or pop the stacks in TagState and produce no character; everything
 * else is emitted with the style on top of each stack. Nested tags therefore restore the outer
 * style when they close.
 */
#include "engine/render/RichText.hpp"

#include <cstdlib>

#include "engine/core/FieldCodec.hpp"

namespace engine {
namespace {

std::optional<Color> NamedColor(const std::string& name) {
    static const std::pair<const char*, Color> names[] = {{"white", Color::white()},
                                                          {"black", Color::black()},
                                                          {"red", Color::red()},
                                                          {"green", Color::green()},
                                                          {"blue", Color::blue()},
                                                          {"yellow", Color::yellow()},
                                                          {"orange", {1.0f, 0.5f, 0.0f, 1}},
                                                          {"purple", {0.63f, 0.13f, 0.94f, 1}},
                                                          {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                          {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& [n, c] : names)
        if (name == n) return c;
    return std::nullopt;
}

// Strips one pair of matching quotes, single or double. The size check keeps a lone quote
// character from counting as both ends.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Open tags, innermost last. Colours and spacing have separate stacks, so their tags may close in
// any order relative to each other.
struct TagState {
    std::vector<Color> colors;
    std::vector<std::pair<float, float>> spaces;  // em, px
};

// Applies a tag; false when the tag is not one we read (it is then drawn as text).
bool ApplyTag(const std::string& tag, TagState& st) {
    if (tag == "/color") {
        if (!st.colors.empty()) st.colors.pop_back();
        return true;
    }
    // A closing tag with nothing open is still consumed, so it does not show up in the text.
    if (tag == "/mspace") {
        if (!st.spaces.empty()) st.spaces.pop_back();
        return true;
    }
    const auto eq = tag.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = tag.substr(0, eq);
    const std::string value = Unquote(tag.substr(eq + 1));
    if (name == "color") {
        Color c;
        // ReadColor gets the first try at the value; the name table, which is case-sensitive, is
        // the fallback.
        if (detail::ReadColor(nlohmann::json(value), c))
            st.colors.push_back(c);
        else if (auto named = NamedColor(value))
            st.colors.push_back(*named);
        else
            return false;
        return true;
    }
    if (name == "mspace") {
        char* end = nullptr;
        const float v = std::strtof(value.c_str(), &end);
        // strtof leaves end at the start when it reads no number. Otherwise the rest is the unit:
        // "0.8em" stores (0.8, 0) and "12" or "12px" stores (0, 12).
        if (end == value.c_str()) return false;
        const std::string unit(end);
        if (unit == "em")
            st.spaces.emplace_back(v, 0.0f);
        else if (unit.empty() || unit == "px")
            st.spaces.emplace_back(0.0f, v);
        else
            return false;
        return true;
    }
    return false;
}

}  // namespace

std::u32string RichText::DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = 1;
        char32_t cp = c;
        // The lead byte gives the length and the top bits, and each following byte adds six more.
        // For E2 82 AC, the lead leaves 2, then 0x82, then 0x20AC.
        if (c >= 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            len = 2;
            cp = c & 0x1F;
        }
        // A sequence cut off by the end of the string ends decoding, and its bytes are dropped.
        if (i + static_cast<size_t>(len) > s.size()) break;
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        // A continuation byte without a lead becomes U+FFFD and advances by one byte, so decoding
        // picks up again at the next byte.
        out.push_back(c >= 0x80 && c < 0xC0 ? U'\uFFFD' : cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::vector<RichText::Char> RichText::Parse(const std::string& utf8, bool readTags) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<Char> out;
    TagState st;
    auto push = [&](char32_t cp) {
        Char ch;
        ch.codepoint = cp;
        if (!st.colors.empty()) ch.color = st.colors.back();
        if (!st.spaces.empty()) {
            ch.monospaceEm = st.spaces.back().first;
            ch.monospacePx = st.spaces.back().second;
        }
        out.push_back(ch);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (readTags && text[i] == U'<') {
            const size_t close = text.find(U'>', i);
            if (close != std::u32string::npos) {
                std::string tag;
                bool ascii = true;
                for (size_t k = i + 1; k < close; ++k) {
                    // The cast below narrows each code point to char, so a non-ASCII one could
                    // turn into a letter of a valid tag; the flag rules such text out.
                    if (text[k] > 0x7F) ascii = false;
                    tag.push_back(static_cast<char>(text[k]));
                }
                if (ascii && ApplyTag(tag, st)) {
                    // Lands on '>', and the loop's increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        // A '<' that opens no accepted tag is emitted alone and scanning resumes right after it,
        // so in "< <color=red>" the second '<' still starts a tag.
        push(text[i]);
    }
    return out;
}

bool RichText::HasColor(const std::vector<Char>& chars) {
    for (const Char& c : chars)
        if (c.color) return true;
    return false;
}

}  // namespace engine
