/*
 * Turns program arguments into RunOptions through a table of named options, each with a handler.
 * The constructor fills the table with the core options, and other callers may append theirs
 * before Parse looks names up in it. Parse splits each argument into name and value and runs the
 * handler at once, so a repeated option is handled again and the later value replaces the earlier
 * one in the core options. The first bad argument ends the run, while what came before it has
 * already been applied.
 */
#include "engine/core/CommandLine.hpp"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

template <class N>
bool ParseNumber(const std::string& text, N& out) {
    // The whole text must be the number: "12" passes, while "12x" stops at the x, short of end,
    // and fails. from_chars also takes no leading space or plus sign, ignores the locale, and
    // reports a value too large for N as an error.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A number of seconds above 0 for the option; an error text when the value is not one.
template <class N>
std::string ParseSeconds(const std::string& option, const std::string& text, N& out) {
    // from_chars accepts "inf" and "nan" for floating types, so a successful parse alone is not
    // enough.
    if (ParseNumber(text, out) && std::isfinite(out) && out > 0) return {};
    return option + " needs a number of seconds above 0, not '" + text + "'";
}

}  // namespace

CommandLine::CommandLine(std::filesystem::path defaultContentDir) {
    // The default folder is set first, so that --content can replace it during Parse.
    options_.contentDir = std::move(defaultContentDir);
    AddCoreOptions();
}

// The handlers capture this and write to options_, so the object must stay at its address for as
// long as its table is used. A handler checks its value before it stores anything, so a refused
// value leaves the option as it was.
void CommandLine::AddCoreOptions() {
    AddFlag("--headless", "run with no window, no audio device and no drawing",
            [this] { options_.headless = true; });
    AddValue("--scene", "NAME", "start in this scene (a name of the build list or a path to a .json file)",
             [this](const std::string& v) -> std::string {
                 if (v.empty()) return "--scene needs a scene name or file";
                 options_.scene = v;
                 return {};
             });
    AddValue("--frames", "N", "run N frames, then quit", [this](const std::string& v) -> std::string {
        long long n = 0;
        // A negative count parses well as a long long, so it needs its own test; 0 is allowed.
        if (!ParseNumber(v, n) || n < 0)
            return "--frames needs a whole number of at least 0, not '" + v + "'";
        options_.frames = n;
        return {};
    });
    AddValue("--frame-time", "S",
             "seconds per frame (default: 1/60 headless, the measured time of each frame in a window)",
             [this](const std::string& v) -> std::string {
                 float s = 0.0f;
                 std::string error = ParseSeconds("--frame-time", v, s);
                 if (!error.empty()) return error;
                 options_.frameTime = s;
                 // Records that the time came from the user, which the value alone cannot tell
                 // when it equals a default.
                 options_.frameTimeGiven = true;
                 return {};
             });
    AddValue("--bench-window", "N",
             "run for N seconds of wall time, then quit and print 'frames F mean M ms worst W ms'",
             [this](const std::string& v) -> std::string {
                 double s = 0.0;
                 std::string error = ParseSeconds("--bench-window", v, s);
                 if (error.empty()) options_.benchSeconds = s;
                 return error;
             });
    AddValue("--content", "DIR", "the content folder (scenes, templates, sprites, sounds, texts)",
             [this](const std::string& v) -> std::string {
                 if (v.empty()) return "--content needs a folder";
                 options_.contentDir = v;
                 return {};
             });
    AddValue("--prefs", "DIR", "the folder of the preference file (default: the user's preference folder)",
             [this](const std::string& v) -> std::string {
                 if (v.empty()) return "--prefs needs a folder";
                 options_.prefsDir = v;
                 return {};
             });
    AddValue("--dump-state", "FILE", "write a JSON dump of the scene to FILE at the end of the run",
             [this](const std::string& v) -> std::string {
                 if (v.empty()) return "--dump-state needs a file name";
                 options_.dumpState = v;
                 return {};
             });
    AddValue("--screenshot", "FILE",
             "draw the last frame with the software renderer into a PNG (with or without a display)",
             [this](const std::string& v) -> std::string {
                 if (v.empty()) return "--screenshot needs a file name";
                 options_.screenshot = v;
                 return {};
             });
    AddValue("--input", "FILE",
             "replay the input script FILE: lines 'FRAME press CONTROL' or 'FRAME release CONTROL'",
             [this](const std::string& v) -> std::string {
                 if (v.empty()) return "--input needs a file name";
                 options_.inputScript = v;
                 return {};
             });
    AddValue("--seed", "N", "seed the random draws with N, so that a scripted run repeats exactly",
             [this](const std::string& v) -> std::string {
                 uint32_t n = 0;
                 // The unsigned 32-bit type sets the range: "-1" and "4294967296" both fail to
                 // parse.
                 if (!ParseNumber(v, n))
                     return "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                 options_.seed = n;
                 return {};
             });
}

void CommandLine::AddFlag(const std::string& name, const std::string& help, std::function<void()> handler) {
    // The empty value name marks a flag for Usage, and the filled flag handler marks it for Parse.
    table_.push_back({name, "", help, std::move(handler), {}});
}

void CommandLine::AddValue(const std::string& name, const std::string& valueName, const std::string& help,
                           ValueHandler handler) {
    table_.push_back({name, valueName, help, {}, std::move(handler)});
}

const CommandLine::Option* CommandLine::FindOption(const std::string& name) const {
    for (const Option& o : table_) {
        // The first match wins. The core options are added in the constructor, so a later option
        // under one of their names is not reached.
        if (o.name == name) return &o;
    }
    return nullptr;
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                      std::ostream& err) {
    std::vector<std::string> args;
    // A null entry becomes an empty string, since building a std::string from a null pointer is
    // undefined.
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return Parse(args, out, err);
}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& args, std::ostream& out,
                                      std::ostream& err) {
    const std::string program = args.empty() ? "pimbo" : args.front();
    // Starts at 1 because the first argument is the program's name.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, and only after a leading "--": "--scene=a=b" gives the name
        // "--scene" and the value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Help is met in argument order: a bad option before it ends with 2, one after it is not
        // looked at.
        if (name == "--help" || name == "-h") {
            out << Usage(program);
            return 0;
        }
        const Option* option = FindOption(name);
        if (!option) {
            err << program << ": unknown option '" << args[i] << "' (see --help)\n";
            return 2;
        }
        if (option->flag) {
            if (inlineValue) {
                err << program << ": " << name << " takes no value\n";
                return 2;
            }
            option->flag();
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                err << program << ": " << name << " needs a value (" << option->valueName << ")\n";
                return 2;
            }
            // The next argument is taken as the value whatever it looks like, and the index moves
            // on so that it is not read as an option too.
            inlineValue = args[++i];
        }
        if (const std::string problem = option->value(*inlineValue); !problem.empty()) {
            err << program << ": " << problem << "\n";
            return 2;
        }
    }
    return std::nullopt;
}

std::string CommandLine::Usage(const std::string& program) const {
    std::string text = "Usage: " + program + " [options]\n\nOptions:\n";
    for (const Option& o : table_) {
        std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // Help texts line up at column 24: "  --headless" has 12 characters and gets 12 spaces. A
        // left part of 24 or more keeps its length and gets two spaces.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        text += left + o.help + "\n";
    }
    text += "  --help                show this text\n";
    return text;
}

}  // namespace engine
