/*
 * Sends each message to stderr and to the registered sinks, using one process-wide state. Muting
 * and the minimum level affect only stderr; sinks receive every line. LogCapture is a sink bound
 * to an object's lifetime, registered in its constructor and removed in its destructor.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    int consoleMuted = 0;
    LogLevel minimumConsole = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so logging also works while other static objects are still being
    // initialised.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // A string_view need not end in a null character, which "%s" requires, and sinks take a
    // std::string.
    const std::string text(message);
    if (state.consoleMuted == 0 && level >= state.minimumConsole) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    }
    // Copy so a sink may remove itself.
    const auto sinks = state.sinks;
    // Sinks run in the order they were added. One added during this loop gets its first line from
    // the next Write.
    for (const auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    const int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    // Mutes are counted so they can nest: with two silencing captures alive the count is 2, and
    // ending one leaves 1, still quiet.
    state.consoleMuted += enabled ? -1 : 1;
    // Without this floor, a surplus enable would cancel out a later disable.
    if (state.consoleMuted < 0) state.consoleMuted = 0;
}

void Log::SetMinimumConsoleLevel(LogLevel level) { State().minimumConsole = level; }

LogCapture::LogCapture(bool silenceConsole) : silenced_(silenceConsole) {
    id_ = Log::AddSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
    if (silenced_) Log::SetConsoleEnabled(false);
}

LogCapture::~LogCapture() {
    // The sink holds this object's address, so it must be gone before lines_ is destroyed.
    Log::RemoveSink(id_);
    if (silenced_) Log::SetConsoleEnabled(true);
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const Line& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds 1.
int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const Line& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine
