/*
 * Turns control path text into a layout and checked segments, so that a parsed path has at least
 * one segment and no empty ones, and gives its usage or control part back as text.
 */
#include "engine/input/ControlPath.hpp"

#include <cctype>

namespace engine {
namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Outer braces come off before the character check, so "{Submit}" is tested as "Submit", while
// "{}" fails the size test and a brace elsewhere fails IsNameChar.
bool ValidSegment(std::string_view s) {
    if (s.empty()) return false;
    if (s.front() == '{') {
        if (s.size() < 3 || s.back() != '}') return false;
        s = s.substr(1, s.size() - 2);
    }
    for (char c : s) {
        if (!IsNameChar(c) && c != '*') return false;
    }
    return true;
}

}  // namespace

std::optional<ControlPath> ControlPath::Parse(std::string_view text) {
    ControlPath path;
    std::string_view rest;
    if (text.starts_with("*/")) {
        path.layout = "*";
        rest = text.substr(2);
    } else if (text.starts_with('<')) {
        const size_t close = text.find('>');
        // Rejects a missing '>', an empty layout "<>" and text that ends at '>'; the size test
        // must precede the read of text[close + 1].
        if (close == std::string_view::npos || close == 1 || close + 1 >= text.size() ||
            text[close + 1] != '/')
            return std::nullopt;
        path.layout = std::string(text.substr(1, close - 1));
        for (char c : path.layout) {
            if (!IsNameChar(c)) return std::nullopt;
        }
        rest = text.substr(close + 2);
    } else {
        return std::nullopt;
    }
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // A trailing slash leaves an empty last segment, which is refused here.
        if (!ValidSegment(segment)) return std::nullopt;
        path.segments.emplace_back(segment);
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    return path;
}

std::string ControlPath::usage() const {
    if (segments.size() != 1 || segments[0].front() != '{') return {};
    return segments[0].substr(1, segments[0].size() - 2);
}

std::string ControlPath::control() const {
    std::string out;
    for (const std::string& s : segments) {
        if (!out.empty()) out += '/';
        out += s;
    }
    return out;
}

}  // namespace engine
