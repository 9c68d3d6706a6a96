/*
 * Turns a text script into a list of input events ordered by frame. Each line is cut at '#', split
 * into three words and checked in full while parsing, so a bad frame, point or control path stops
 * the load with a line number instead of surfacing during playback. One bad line rejects the whole
 * script.
 */
#include "engine/input/InputScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/JsonText.hpp"
#include "engine/input/InputControl.hpp"

namespace engine {
namespace {

// Splits on any whitespace, which also drops the carriage return that Windows line ends leave in a
// file read as binary.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Returns the problem, or an empty string when the path is fine. A path that names several
// controls is refused, since a scripted press needs exactly one.
std::string CheckControl(const std::string& path) {
    const auto controls = InputControl::Resolve(path);
    if (!controls) return "unknown control path '" + JsonText::Clip(path) + "'";
    if (controls->size() != 1 || !controls->front().IsPressable())
        return "'" + JsonText::Clip(path) + "' is not a control that can be pressed";
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    const auto fail = [&](const std::string& what) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    // Blank and comment lines are counted too, so the reported number matches the file.
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line. Typed text therefore can
        // hold neither '#' nor spaces.
        const std::string line = raw.substr(0, raw.find('#'));
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        if (w.size() != 3)
            return fail(
                "expected 'FRAME press CONTROL', 'FRAME release CONTROL', 'FRAME type TEXT' or 'FRAME point "
                "X,Y'");
        Event e;
        e.line = lineNo;
        const auto [end, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), e.frame);
        // from_chars stops at the first character it cannot use, so "12a" parses as 12 and only
        // the end check rejects it; "-5" parses fully and fails the range check.
        if (ec != std::errc() || end != w[0].data() + w[0].size() || e.frame < 0)
            return fail("frame '" + JsonText::Clip(w[0]) + "' is not a whole number of 0 or more");
        if (w[1] == "type") {
            e.text = w[2];
            script.events_.push_back(std::move(e));
            continue;
        }
        if (w[1] == "point") {
            const size_t comma = w[2].find(',');
            char* endX = nullptr;
            char* endY = nullptr;
            const std::string xs = w[2].substr(0, comma);
            const std::string ys = comma == std::string::npos ? std::string() : w[2].substr(comma + 1);
            const float x = std::strtof(xs.c_str(), &endX);
            const float y = std::strtof(ys.c_str(), &endY);
            // strtof accepts an empty string as fully read and also takes "inf" and "nan", hence
            // the extra checks. For "3,4,5" the split is at the first comma, and Y stops at the
            // second one, so it is refused.
            if (comma == std::string::npos || xs.empty() || ys.empty() || *endX != '\0' || *endY != '\0' ||
                !std::isfinite(x) || !std::isfinite(y))
                return fail("point '" + JsonText::Clip(w[2]) + "' is not X,Y");
            e.point = std::make_pair(x, y);
            script.events_.push_back(std::move(e));
            continue;
        }
        if (w[1] != "press" && w[1] != "release")
            return fail("unknown event '" + JsonText::Clip(w[1]) + "' (press, release, type or point)");
        e.press = w[1] == "press";
        if (const std::string problem = CheckControl(w[2]); !problem.empty()) return fail(problem);
        e.control = w[2];
        script.events_.push_back(std::move(e));
    }
    // The sort must be stable: a press and a release on the same frame keep the order of their
    // lines.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some platforms, so it is ruled out first. With
    // ec the check does not throw, and a missing file goes on to fail at the open.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = "is a folder, not a script file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // Only the input stream is tested: copying an empty file sets the fail bit on text, yet it is
    // a valid script with no events.
    if (!in || in.bad()) {
        if (error) *error = "the file cannot be read";
        return std::nullopt;
    }
    return Parse(text.str(), error);
}

}  // namespace engine
